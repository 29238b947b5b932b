/*
 * Asks where a schedule is to be published and under which school name, and shows the public key
 * for copying. The constructor fills in the answers remembered from the last accepted publish, and
 * accept() checks the new ones before remembering them. The caller reads filePath(), school() and
 * withBellSounds() after acceptance; the publishing itself is not done here.
 */
#include "windows/SchedulePublishDialog.h"
#include "ui_SchedulePublishDialog.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace bell {

namespace {

// The folder, the school's name and whether the bell sounds go too are the same at every publish:
// kept for this user, beside the program's own settings and not in belvane.db, whose settings keys
// are fixed.
const QString FolderSetting = QStringLiteral("CizelgeYayinla/Klasor");
const QString SchoolSetting = QStringLiteral("CizelgeYayinla/Okul");
const QString BellSoundsSetting = QStringLiteral("CizelgeYayinla/ZilSesleri");

// Reading and writing both go through this function, so they use the same place. QSettings cannot
// be copied; the object is built directly in the caller's variable.
QSettings rememberedSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Belvane"),
                     QStringLiteral("Belvane"));
}

} // namespace

SchedulePublishDialog::SchedulePublishDialog(const QString &publicKeyLine, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SchedulePublishDialog>())
{
    m_ui->setupUi(this);
    m_ui->EditAnahtar->setText(publicKeyLine);
    // Shows the start of the key line when it is longer than the field.
    m_ui->EditAnahtar->setCursorPosition(0);
    {
        const QSettings remembered = rememberedSettings();
        m_ui->EditKlasor->setText(remembered.value(FolderSetting).toString());
        m_ui->EditOkul->setText(remembered.value(SchoolSetting).toString());
        // The bell sounds stay behind until the user has once chosen to send them.
        m_ui->CheckZilSesleri->setChecked(remembered.value(BellSoundsSetting, false).toBool());
    }
    m_ui->ButtonBox->button(QDialogButtonBox::Ok)->setText(tr("&Yayınla"));
    m_ui->ButtonBox->button(QDialogButtonBox::Cancel)->setText(tr("Kapat"));
    connect(m_ui->ButtonKopyala, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_ui->EditAnahtar->text()); });
    connect(m_ui->ButtonKlasorSec, &QToolButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, tr("Çizelgenin yayınlanacağı klasör"), m_ui->EditKlasor->text());
        if (!folder.isEmpty())
            m_ui->EditKlasor->setText(QDir::toNativeSeparators(folder));
    });
}

SchedulePublishDialog::~SchedulePublishDialog() = default;

// Joins the trimmed fields: the folder "D:\Okul" and the name "okul-cizelgesi.json" give
// "D:/Okul/okul-cizelgesi.json". Use it after acceptance, since before that either field may still
// be empty.
QString SchedulePublishDialog::filePath() const
{
    return QDir(QDir::fromNativeSeparators(m_ui->EditKlasor->text().trimmed()))
        .filePath(m_ui->EditDosyaAdi->text().trimmed());
}

QString SchedulePublishDialog::school() const
{
    return m_ui->EditOkul->text().trimmed();
}

bool SchedulePublishDialog::withBellSounds() const
{
    return m_ui->CheckZilSesleri->isChecked();
}

// A refused folder or name leaves the dialog open with nothing remembered.
void SchedulePublishDialog::accept()
{
    const QString folder = m_ui->EditKlasor->text().trimmed();
    const QString name = m_ui->EditDosyaAdi->text().trimmed();
    // The empty text needs its own test: QDir takes it as the current directory, which would pass
    // as existing.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        QMessageBox::warning(this, windowTitle(), tr("Var olan bir klasör seçiniz."));
        return;
    }
    // A plain file name inside the chosen folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String("..")) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Dosya adı klasör içermeyen bir ad olmalı (okul-cizelgesi.json)."));
        return;
    }
    // Reached only after both checks, so cancelling keeps the former answers. The file name is not
    // remembered.
    QSettings remembered = rememberedSettings();
    remembered.setValue(FolderSetting, folder);
    remembered.setValue(SchoolSetting, school());
    remembered.setValue(BellSoundsSetting, withBellSounds());
    QDialog::accept();
}

} // namespace bell
