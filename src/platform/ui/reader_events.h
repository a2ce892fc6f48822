#pragma once
// A screen reader handles every event it is sent before it speaks again, and
// Qt tells it of everything: a window filled on opening or on activation,
// with pages not shown, sends hundreds of names, texts, enabled states and
// carets of objects nobody can see, and the reader names the window seconds
// late. Only what a reader can use reaches its bridge:
//   - an object not showing (hidden, on a page not shown, in a window not
//     yet shown or being closed) tells nothing but its showing, hiding and
//     end; a name, description or state it changed meanwhile is told once
//     when it shows again, where the reader may have met it before;
//   - what happens inside a window while it is being shown (its activation
//     fills its fields and moves the focus) is held in the same way until
//     the window itself is told shown: Qt tells that last;
//   - a caret or selection moved in a field without the focus is not told
//     (the program sets a figure's caret to show its front);
//   - a field taking the focus tells its text and caret only after its
//     focus: a caret told first makes a reader take the field as met
//     already, and it then says nothing of it.
// The focus, a window's activation and every event of a showing object
// go on as Qt sends them.
namespace rz {

// Puts the filter in front of the reader's bridge (or of the handler
// installed before). Once, before the renaming of Qt's events is installed
// in front of it; again only to put it in front of a handler installed
// since.
void InstallReaderEventFilter();

} // namespace rz
