/*
 * Shows the updater's modal boxes by passing a kind, text and parent through one helper, which
 * builds a MessageDialog on the stack and returns the answer it gives.
 */
#include "ui/Messages.h"

#include <QCoreApplication>

namespace travune {

QString applicationTitle()
{
    // The title is looked up on each call, so it follows a translator installed later.
    return QCoreApplication::translate("travune", "Yeni Sürüm Kontrolü");
}

namespace {
MessageAnswer run(MessageKind kind, const QString &text, QWidget *parent)
{
    MessageDialog box(kind, text, parent);
    return box.ask();
}
} // namespace

MessageAnswer showMessage(const QString &text, QWidget *parent)
{
    return run(MessageKind::Plain, text, parent);
}

MessageAnswer showError(const QString &text, QWidget *parent)
{
    return run(MessageKind::Error, text, parent);
}

MessageAnswer askYesNo(const QString &text, QWidget *parent)
{
    return run(MessageKind::WarningYesNo, text, parent);
}

MessageAnswer askAbortRetry(const QString &text, QWidget *parent)
{
    return run(MessageKind::WarningAbortRetry, text, parent);
}

} // namespace travune
