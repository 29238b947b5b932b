#pragma once

#include <QMessageBox>

namespace travune {

enum class MessageKind { Plain, Error, WarningYesNo, WarningAbortRetry };

enum class MessageAnswer { Ok, Yes, No, Abort, Retry, Cancel };

// One of the updater's four message boxes: modal, centred on the screen. Closing it through
// the title bar answers Cancel, which is neither Yes nor Abort.
class MessageDialog : public QMessageBox
{
    Q_OBJECT

public:
    MessageDialog(MessageKind kind, const QString &text, QWidget *parent = nullptr);

    MessageKind kind() const { return m_kind; }

    // Runs the box and returns the answer.
    MessageAnswer ask();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *addAnswer(const QString &text, MessageAnswer answer);

    MessageKind m_kind;
    bool m_closedByUser = false;
};

} // namespace travune
