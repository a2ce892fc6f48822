#pragma once
// A field with an input mask shows its blanks and separators ("__/__/____"
// for an empty date), while Qt's interface reads the text without its
// blanks ("//"), whose offsets do not match the caret's or the selection's
// (both count what shows). Every line edit's value and text read as the
// field shows them: for a masked field, what shows; for any other, Qt's
// own answers.
namespace rz {

// Puts the shown text in front of every line edit's own interface (the
// one the program's other interfaces wrap). Once, after the application
// object exists.
void InstallShownTextAccessibility();

} // namespace rz
