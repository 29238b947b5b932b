/*
 * Puts up error, notice and yes/no boxes. Those run with exec() hold up their caller but still
 * process events, so error() and message() can be entered again while a box is open, and each
 * keeps a record of what is showing. tickError() returns at once and leaves its box open.
 */
#include "windows/MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace bell {

MessageBoxes::MessageBoxes(QWidget *parent)
    : m_parent(parent)
{
}

void MessageBoxes::error(const QString &text)
{
    // A text already on the screen is not asked about twice.
    if (m_errorsShown.contains(text))
        return;
    m_errorsShown << text;
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
    m_errorsShown.removeOne(text);
}

void MessageBoxes::tickError(const QString &text)
{
    // Boxes delete themselves on close, which turns their QPointers null; these must go before the
    // loop dereferences them.
    m_tickErrors.removeAll(nullptr);
    for (const QPointer<QMessageBox> &shown : std::as_const(m_tickErrors)) {
        // A closed box can linger until its deferred deletion runs, so only a visible one counts
        // as a repeat.
        if (shown->isVisible() && shown->text() == text)
            return;
    }
    auto *box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                                QMessageBox::Ok, m_parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    m_tickErrors << box;
}

void MessageBoxes::message(const QString &text)
{
    // Unlike error(), this drops a second message even if its text differs.
    if (m_showingMessage)
        return;
    m_showingMessage = true;
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    m_parent);
    box.exec();
    m_showingMessage = false;
}

bool MessageBoxes::askYesNo(QWidget *parent, const QString &title, const QString &question,
                            bool yesByDefault)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(tr("Evet"));
    box.button(QMessageBox::No)->setText(tr("Hayır"));
    box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box counts as No, whichever button is the default.
    return box.exec() == QMessageBox::Yes;
}

} // namespace bell
