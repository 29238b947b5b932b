#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace bell {

// A text box with a browse button for a bell file. fileName() and setFileName() follow the
// quoting rules of FileNameText; the text itself may be typed freely.
class FileNameEdit : public QWidget
{
    Q_OBJECT

public:
    explicit FileNameEdit(QWidget *parent = nullptr);

    QString fileName() const;
    void setFileName(const QString &fileName);
    QString text() const;
    void setText(const QString &text);
    QLineEdit *lineEdit() const;

signals:
    // Every change of the text: a keystroke, a chosen file, a new file name.
    void changed();

private:
    void browse();

    QLineEdit *m_edit;
    QToolButton *m_button;
};

} // namespace bell
