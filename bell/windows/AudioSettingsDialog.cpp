/*
 * Shows a volume and an output choice for editing and returns what the controls hold through
 * settings(). Nothing is stored or applied here, and settings() does not look at whether the
 * dialog was accepted.
 */
#include "windows/AudioSettingsDialog.h"
#include "ui_AudioSettingsDialog.h"

#include <QPushButton>

namespace bell {

AudioSettingsDialog::AudioSettingsDialog(const AudioSettings &settings,
                                         const QList<AudioOutputChoice> &outputs, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AudioSettingsDialog>())
{
    m_ui->setupUi(this);
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Tamam"));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Vazgeç"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->SliderSesDuzeyi, &QSlider::valueChanged, this, &AudioSettingsDialog::showVolume);
    m_ui->SliderSesDuzeyi->setValue(settings.volume);
    // setValue emits nothing if the slider already stood at this value, so the label is filled
    // once by hand, from the value the slider really took.
    showVolume(m_ui->SliderSesDuzeyi->value());

    // The default output is the entry with an empty id, which settings() then returns.
    m_ui->ComboSesCikisi->addItem(tr("Varsayılan çıkış"), QByteArray());
    for (const AudioOutputChoice &output : outputs)
        m_ui->ComboSesCikisi->addItem(output.description, output.id);
    int chosen = m_ui->ComboSesCikisi->findData(settings.outputId);
    if (chosen < 0) {
        // A chosen output that is unplugged now stays chosen: it is used again when it is back.
        m_ui->ComboSesCikisi->addItem(tr("Seçilen çıkış (şu an bağlı değil)"), settings.outputId);
        // The entry just added is the last: with two outputs connected it is index 3, after the
        // default and the two.
        chosen = m_ui->ComboSesCikisi->count() - 1;
    }
    m_ui->ComboSesCikisi->setCurrentIndex(chosen);
}

AudioSettingsDialog::~AudioSettingsDialog() = default;

AudioSettings AudioSettingsDialog::settings() const
{
    return {m_ui->SliderSesDuzeyi->value(), m_ui->ComboSesCikisi->currentData().toByteArray()};
}

void AudioSettingsDialog::showVolume(int percent)
{
    // QString::arg does not treat a doubled percent sign as an escape, so the first one stays: 75
    // gives %75.
    m_ui->LabelYuzde->setText(tr("%%1").arg(percent));
}

} // namespace bell
