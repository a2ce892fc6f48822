#pragma once
// The maximum length of a text box limits what the user adds, as the
// original text boxes do: text written from code is kept whole, however long.
#include <QString>

namespace rz {

// What a user's edit that turned `before` into `after` may leave in a box
// of at most `maxLength` characters (none when negative): the characters the
// edit added are cut to what fits. Deleting always stands, and a text already
// longer than the box is never cut, only kept from growing. `cursor` is set
// after the characters kept when the edit is cut, else left as it is.
QString LimitTypedText(const QString &before, const QString &after, int maxLength, int &cursor);

} // namespace rz
