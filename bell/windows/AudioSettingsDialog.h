#pragma once

#include "core/store/AudioSettings.h"
#include "player/AudioOutputs.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class AudioSettingsDialog;
}

namespace bell {

// "Ses Ayarları": the bells' volume and the audio output they play on.
class AudioSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows the settings against the outputs that the system has now.
    AudioSettingsDialog(const AudioSettings &settings, const QList<AudioOutputChoice> &outputs,
                        QWidget *parent = nullptr);
    ~AudioSettingsDialog() override;

    AudioSettings settings() const;

private:
    void showVolume(int percent);

    std::unique_ptr<Ui::AudioSettingsDialog> m_ui;
};

} // namespace bell
