#pragma once

#include <QString>

namespace travune {

// The three requests a form's help button makes. None names a help file: the help system knows
// its own pages.
class HelpSystem
{
public:
    virtual ~HelpSystem() = default;

    virtual bool showContext(int context) = 0;
    virtual bool showKeyword(const QString &keyword) = 0;
    virtual bool showContents() = 0;

    // The help system that frames use unless they are given another; the program's HTML help
    // when none was set. The caller keeps ownership of what it sets.
    static HelpSystem *application();
    static void setApplication(HelpSystem *help);
};

} // namespace travune
