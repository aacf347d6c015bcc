// Qt's own command-line options, as the program's help text lists them and
// its early reading passes over them, and the rows of that help text.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The options Qt documents for a program with widgets on Linux: those of
// QGuiApplication, of its X11 plugin (xcb) and of QApplication, with the name
// of the value each takes (nullptr for a switch) and what it does. The early
// reading passes over them, the help text lists them, and a word Qt leaves
// on another platform (-display under Wayland) is passed over again. Qt also
// reads them after "--".
struct QtOption {
    const char* name;
    const char* valueName; // untranslated; nullptr for a switch
    const char* what; // untranslated
};

std::span<const QtOption> qtOptions();

// One row of a list in the help text: the name from the third column, what
// it does from the second, wrapped at word ends; a name that reaches the
// second column has a line of its own.
QString helpRow(const QString& name, const QString& what);

// The value of Qt's option NAME as Qt reads it: the word after the last
// "-NAME" or "--NAME", wherever it stands.
QString qtOptionValue(const QStringList& arguments, const char* name);
