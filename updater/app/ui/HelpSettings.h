#pragma once

#include <QString>

class QWidget;

namespace travune {

// A form's help settings, kept as dynamic properties of the form so that a .ui file can set
// them: "HelpType" (htKeyword = 0, htContext = 1, or those names), "HelpContext" (int) and
// "HelpKeyword" (text). A form without them has htContext, 0 and no keyword.
enum HelpType { htKeyword = 0, htContext = 1 };

struct HelpSettings
{
    HelpType helpType = htContext;
    int helpContext = 0;
    QString helpKeyword;

    static HelpSettings read(const QWidget *form);
    static void write(QWidget *form, const HelpSettings &settings);
};

} // namespace travune
