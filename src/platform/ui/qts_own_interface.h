#pragma once
// The program's accessibility factories put an interface of their own in
// front of Qt's for some controls, wrapping Qt's. Qt asks every installed
// factory before it makes its own, so Qt's own interface of a control is
// asked for while the program's factories stand aside.
class QAccessibleInterface;

namespace rz {

// True while Qt's own interface is being made: a factory of the program
// then makes none.
bool MakingQtsOwnInterface();

// Qt's own interface of what `make` asks Qt for, with the program's
// factories standing aside meanwhile.
template <typename Make> QAccessibleInterface *QtsOwnInterface(Make make);

namespace detail {
void SetMakingQtsOwnInterface(bool making);
} // namespace detail

template <typename Make> QAccessibleInterface *QtsOwnInterface(Make make)
{
    const bool before = MakingQtsOwnInterface();
    detail::SetMakingQtsOwnInterface(true);
    QAccessibleInterface *qt = make();
    detail::SetMakingQtsOwnInterface(before);
    return qt;
}

} // namespace rz
