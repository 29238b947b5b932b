#pragma once

#include "player/MediaDevice.h"

#include <QCoreApplication>

#include <memory>

namespace bell {

class SoundDesk;

// The bell player's device on the sound desk: open() decodes the bell ahead (or finds it
// decoded), play() asks the desk for it as a bell, close() takes the bell back.
class DeskMediaDevice final : public MediaDevice
{
    Q_DECLARE_TR_FUNCTIONS(bell::DeskMediaDevice)

public:
    explicit DeskMediaDevice(std::unique_ptr<SoundDesk> desk);
    ~DeskMediaDevice() override;

    void close() override;
    bool open(const QString &fileName) override;
    QString errorString() const override;
    void play(qint64 fromMs, qint64 toMs) override;
    bool isPlaying() const override;
    void stop() override;
    void setVolume(int percent) override;
    void setOutputId(const QByteArray &id) override;
    bool usedDefaultOutput() const override;
    bool check(const QString &fileName, qint64 maxMs, QString &why) override;
    bool drillSounding() const override;
    void stopByHand() override;
    SoundDesk *desk() override;
    quint64 soundId() const override;

private:
    std::unique_ptr<SoundDesk> m_desk;
    QString m_file;
    QString m_error;
    quint64 m_bell = 0;
};

} // namespace bell
