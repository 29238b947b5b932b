#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bell {

// The question before a drill is started by hand. A drill sounds the alarm and the building
// empties, so neither a stray click nor Enter may pass it: the word "tatbikat" has to be typed
// first, and only then is "Başlat" enabled and the default button.
class DrillConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DrillConfirmDialog(const QString &drillName, QWidget *parent = nullptr);

    // The word as it is asked for.
    static QString word();
    // Typed in any case, with or without the Turkish dotted and dotless i.
    static bool matches(const QString &typed);

private:
    void updateStart();

    QLineEdit *m_word;
    QPushButton *m_start;
};

} // namespace bell
