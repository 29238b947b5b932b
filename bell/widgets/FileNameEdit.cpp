/*
 * Keeps a file name in a line edit and lets a button fill it from a file dialog. The line edit
 * holds the only copy of the value: names are converted to and from its text on each write and
 * read. Typing, setters and the dialog all end in that text, so its textChanged signal alone
 * raises changed().
 */
#include "widgets/FileNameEdit.h"

#include "core/desktop/FileNameText.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace bell {

FileNameEdit::FileNameEdit(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_button->setText(QStringLiteral("…"));
    m_button->setObjectName(QStringLiteral("BrowseButton"));
    m_button->setToolTip(tr("Dosya seçiniz"));
    m_button->setAccessibleName(tr("Dosya seçiniz"));
    m_button->setAutoRaise(true);
    // Reached by Tab after the name, so that a file can be chosen without a mouse.
    m_button->setFocusPolicy(Qt::TabFocus);
    // Focus given to the whole widget lands in the line edit, so the user can type at once.
    setFocusProxy(m_edit);
    // Unlike textEdited, textChanged also fires for text set from code, so loading a value raises
    // changed() too.
    connect(m_edit, &QLineEdit::textChanged, this, &FileNameEdit::changed);
    connect(m_button, &QToolButton::clicked, this, &FileNameEdit::browse);
}

QString FileNameEdit::fileName() const
{
    return fileNameFromText(m_edit->text());
}

void FileNameEdit::setFileName(const QString &fileName)
{
    m_edit->setText(fileNameToText(fileName));
}

QString FileNameEdit::text() const
{
    return m_edit->text();
}

void FileNameEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

QLineEdit *FileNameEdit::lineEdit() const
{
    return m_edit;
}

void FileNameEdit::browse()
{
    // The dialog opens where the named file lies; cancelling changes nothing.
    const QString current = fileName();
    // For /a/b.wav the dialog opens in /a; an empty folder leaves the starting place to Qt.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen =
        QFileDialog::getOpenFileName(this, tr("Zil Dosyası Seçiniz"), folder,
                                     tr("Ses dosyaları (*.wav *.ogg *.oga *.mp3 *.flac *.opus "
                                        "*.m4a);;Bütün dosyalar (*)"));
    if (!chosen.isEmpty())
        setFileName(chosen);
}

} // namespace bell
