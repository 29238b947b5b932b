/*
 * Fills a form from the given settings and builds new settings from the form whenever settings()
 * is called; nothing is stored here. A change to the folder, bell type, start or stop runs
 * showToday(), which hands the edited settings to the caller's function and lists the windows it
 * returns. A volume change only updates the percentage label.
 */
#include "windows/MusicSettingsDialog.h"
#include "ui_MusicSettingsDialog.h"

#include "core/store/BellSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include <algorithm>

namespace bell {

// The function given as today is called before this constructor returns, so it must not be empty,
// and what it refers to must be ready by then and outlive the dialog.
MusicSettingsDialog::MusicSettingsDialog(const MusicSettings &settings, int bellVolume,
                                         TodayWindows today, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::MusicSettingsDialog>())
    , m_today(std::move(today))
{
    m_ui->setupUi(this);
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Tamam"));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Vazgeç"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_ui->EditMuzikKlasoru->setText(QDir::toNativeSeparators(settings.folder));
    // The music is never louder than the bells: the slider ends at their volume.
    m_ui->SliderMuzikSesDuzeyi->setMaximum(bellVolume);
    // Set after the maximum, so that the slider cuts a higher stored value: 80 with the bells at
    // 60 becomes 60, which settings() then returns.
    m_ui->SliderMuzikSesDuzeyi->setValue(settings.volume);
    m_ui->LabelSesSiniri->setText(tr("Zillerin ses düzeyini (%%1) aşamaz.").arg(bellVolume));
    // The slider's signal is not connected yet, so the label is filled by hand.
    showVolume(m_ui->SliderMuzikSesDuzeyi->value());
    for (int type = 1; type <= BellTypeCount; ++type)
        m_ui->ComboZilTipi->addItem(tr("Zil %1").arg(type), type);
    // A stored type that is not in the list gives -1 from findData(); the first entry is chosen
    // instead.
    m_ui->ComboZilTipi->setCurrentIndex(
        std::max(0, m_ui->ComboZilTipi->findData(settings.bellType)));
    // The range comes before the values, since a spin box cuts a value to the range it has at that
    // moment.
    for (QSpinBox *box : {m_ui->SpinBasla, m_ui->SpinBitir})
        box->setRange(0, MusicSettings::MaxSeconds);
    m_ui->SpinBasla->setValue(settings.startSeconds);
    m_ui->SpinBitir->setValue(settings.stopSeconds);

    // Connected after the fields are filled, so that filling them does not rebuild today's list
    // each time; the call at the end builds it once.
    connect(m_ui->SliderMuzikSesDuzeyi, &QSlider::valueChanged, this,
            &MusicSettingsDialog::showVolume);
    connect(m_ui->ButtonKlasorSec, &QToolButton::clicked, this, &MusicSettingsDialog::browse);
    connect(m_ui->EditMuzikKlasoru, &QLineEdit::textChanged, this, &MusicSettingsDialog::showToday);
    connect(m_ui->ComboZilTipi, &QComboBox::currentIndexChanged, this,
            &MusicSettingsDialog::showToday);
    connect(m_ui->SpinBasla, &QSpinBox::valueChanged, this, &MusicSettingsDialog::showToday);
    connect(m_ui->SpinBitir, &QSpinBox::valueChanged, this, &MusicSettingsDialog::showToday);
    showToday();
}

MusicSettingsDialog::~MusicSettingsDialog() = default;

MusicSettings MusicSettingsDialog::settings() const
{
    MusicSettings settings;
    settings.folder = QDir::fromNativeSeparators(m_ui->EditMuzikKlasoru->text().trimmed());
    settings.volume = m_ui->SliderMuzikSesDuzeyi->value();
    settings.bellType = m_ui->ComboZilTipi->currentData().toInt();
    settings.startSeconds = m_ui->SpinBasla->value();
    settings.stopSeconds = m_ui->SpinBitir->value();
    return settings;
}

void MusicSettingsDialog::showVolume(int percent)
{
    m_ui->LabelYuzde->setText(tr("%%1").arg(percent));
}

// Cancelling gives an empty name and leaves the field alone. A chosen folder goes into the field,
// whose textChanged signal then refreshes today's list.
void MusicSettingsDialog::browse()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Müzik Klasörünü Seçiniz"),
                                                             m_ui->EditMuzikKlasoru->text());
    if (!folder.isEmpty())
        m_ui->EditMuzikKlasoru->setText(QDir::toNativeSeparators(folder));
}

// Shows one of four things, tested in this order: the reason today's windows could not be worked
// out, a note that no folder is chosen, a note that no music plays today, or one line for each
// window.
void MusicSettingsDialog::showToday()
{
    m_ui->ListBugun->clear();
    QList<MusicWindow> windows;
    QString error;
    if (!m_today(settings(), windows, error)) {
        m_ui->ListBugun->addItem(error);
        return;
    }
    if (!settings().isOn()) {
        m_ui->ListBugun->addItem(tr("Müzik klasörü seçilmedi: teneffüste müzik çalmaz."));
        return;
    }
    if (windows.isEmpty()) {
        m_ui->ListBugun->addItem(tr("Bugün teneffüste müzik çalmayacak."));
        return;
    }
    for (const MusicWindow &window : std::as_const(windows))
        m_ui->ListBugun->addItem(
            QStringLiteral("%1 – %2").arg(window.start.toString(QStringLiteral("HH:mm:ss")),
                                          window.end.toString(QStringLiteral("HH:mm:ss"))));
}

} // namespace bell
