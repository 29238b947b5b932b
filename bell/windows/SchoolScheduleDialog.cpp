/*
 * Lets the user edit the address and public key of a followed file, and shows what was last taken
 * and the last error from the values handed in. It stores nothing: the caller reads address and
 * publicKey after an accepted exec. accept closes the dialog only when keyAccepted agrees, and
 * showAsDistrict changes texts alone, so the same check holds for both uses.
 */
#include "windows/SchoolScheduleDialog.h"
#include "ui_SchoolScheduleDialog.h"

#include "core/school/SchoolPublicKey.h"

#include <QMessageBox>
#include <QPushButton>

namespace bell {

SchoolScheduleDialog::SchoolScheduleDialog(const SchoolScheduleSettings &settings,
                                           const QString &school, const QString &problem,
                                           QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SchoolScheduleDialog>())
{
    m_ui->setupUi(this);
    m_ui->EditAdres->setText(settings.address);
    m_ui->EditAnahtar->setText(settings.publicKey);
    // setText leaves the cursor at the end; moved to the front, a key longer than the field shows
    // its beginning.
    m_ui->EditAnahtar->setCursorPosition(0);
    // A revision of 0 or less counts as nothing taken. Revision 7 without a valid time, from
    // school A, reads "Revizyon 7 (A)".
    if (settings.revision > 0) {
        QString taken = tr("Revizyon %1").arg(settings.revision);
        if (settings.appliedAt.isValid())
            taken = tr("Revizyon %1, %2")
                        .arg(settings.revision)
                        .arg(settings.appliedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        if (!school.isEmpty())
            taken += QLatin1String(" (") + school + QLatin1Char(')');
        m_ui->LabelSonAlinan->setText(taken);
    } else {
        m_ui->LabelSonAlinan->setText(tr("Henüz alınmadı"));
    }
    m_ui->LabelSonHata->setText(problem.isEmpty() ? tr("Yok") : problem);
    m_ui->ButtonBox->button(QDialogButtonBox::Ok)->setText(tr("Kaydet"));
    m_ui->ButtonBox->button(QDialogButtonBox::Cancel)->setText(tr("Vazgeç"));
}

SchoolScheduleDialog::~SchoolScheduleDialog() = default;

void SchoolScheduleDialog::showAsDistrict()
{
    setWindowTitle(tr("İlçe Takvimi"));
    m_ui->LabelAciklama->setText(
        tr("Bu bilgisayar ilçenin yayınladığı takvimi izler: tatiller, yarım günler ve olaylar "
           "açılışta ve her 5 dakikada bir adresten alınır ve okulun zillerine eklenir; okulun "
           "kendi çizelgesi değişmez. İzlemeyi bırakmak için adresi boşaltınız."));
    m_ui->EditAdres->setPlaceholderText(
        tr("https://ilce.example/takvim/ilce-takvimi.json ya da bir dosya yolu"));
}

void SchoolScheduleDialog::accept()
{
    if (!keyAccepted())
        return;
    QDialog::accept();
}

// Only two empty fields pass unchecked. A key without an address is still checked, and so is an
// empty key beside an address.
bool SchoolScheduleDialog::keyAccepted()
{
    // With no address nothing is followed, and no key is needed.
    if (address().isEmpty() && publicKey().isEmpty())
        return true;
    const QString problem = SchoolPublicKey::problem(publicKey());
    if (problem.isEmpty())
        return true;
    QMessageBox::warning(this, windowTitle(), problem);
    // The refused key is selected, so that typing or pasting replaces it whole.
    m_ui->EditAnahtar->setFocus();
    m_ui->EditAnahtar->selectAll();
    return false;
}

// Trimmed, so blanks around a pasted address do not count and a field of blanks reads as empty.
QString SchoolScheduleDialog::address() const
{
    return m_ui->EditAdres->text().trimmed();
}

QString SchoolScheduleDialog::publicKey() const
{
    return m_ui->EditAnahtar->text().trimmed();
}

} // namespace bell
