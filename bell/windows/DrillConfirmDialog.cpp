/*
 * Lets a drill through only after a word is typed, and gives the answer as the dialog's result.
 * Each change of the text runs matches() through updateStart(), which enables the start button and
 * makes it the default in one step. The accepted handler tests the text once more before it closes
 * the dialog.
 */
#include "windows/DrillConfirmDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bell {

DrillConfirmDialog::DrillConfirmDialog(const QString &drillName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DrillConfirmDialog"));
    setWindowTitle(tr("Tatbikatı Başlat"));
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(
        tr("%1 şimdi başlatılacak: alarm çalar ve bina boşaltılır.\nBaşlatmak için aşağıya "
           "\"%2\" yazınız.")
            .arg(drillName, word()),
        this);
    question->setObjectName(QStringLiteral("LabelSoru"));
    question->setWordWrap(true);
    layout->addWidget(question);
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("EditOnay"));
    layout->addWidget(m_word);
    auto *buttons = new QDialogButtonBox(this);
    m_start = buttons->addButton(tr("&Başlat"), QDialogButtonBox::AcceptRole);
    m_start->setObjectName(QStringLiteral("ButtonBaslat"));
    QPushButton *cancel = buttons->addButton(tr("&Vazgeç"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonVazgec"));
    // No button takes Enter until the word is typed.
    for (QPushButton *button : {m_start, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (matches(m_word->text()))
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_word, &QLineEdit::textChanged, this, &DrillConfirmDialog::updateStart);
    // Called once by hand because textChanged has not fired yet: the field is empty, so the start
    // button begins disabled.
    updateStart();
    m_word->setFocus();
}

QString DrillConfirmDialog::word()
{
    return tr("tatbikat");
}

bool DrillConfirmDialog::matches(const QString &typed)
{
    // A keyboard without Turkish letters types "TATBIKAT", a Turkish one "TATBİKAT" or
    // "tatbıkat" by a slip of the shift key: all four i's count as one.
    const auto folded = [](QString text) {
        text = text.trimmed();
        // The letters are replaced before lowering because toLower() turns U+0130 into an i plus a
        // combining dot, which is not equal to a plain i. "TATBİKAT" becomes "TATBiKAT" here and
        // "tatbikat" below.
        for (QChar &c : text) {
            if (c == QChar(0x130) || c == QChar(0x131) || c == QLatin1Char('I'))
                c = QLatin1Char('i');
        }
        return text.toLower();
    };
    // Blank input is refused by itself, so it cannot match even a word translated to nothing.
    // word() is folded as well, so both sides are compared in the same form.
    return !typed.trimmed().isEmpty() && folded(typed) == folded(word());
}

void DrillConfirmDialog::updateStart()
{
    const bool typed = matches(m_word->text());
    m_start->setEnabled(typed);
    m_start->setDefault(typed);
}

} // namespace bell
