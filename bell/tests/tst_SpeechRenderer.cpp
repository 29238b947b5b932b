// Announcements spoken offline: Turkish text rendered by espeak-ng into WAV files in the data
// folder, ahead of when they are due, and reused.
#include "core/announce/SpeechRenderer.h"
#include "support/FileContents.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <thread>

#include <sys/mount.h>
#include <unistd.h>

using namespace bell;
using testsupport::readAll;

namespace {

struct Speech
{
    int sampleRate = 0;
    int channels = 0;
    int bits = 0;
    double seconds = 0;
    double rms = 0; // of full scale
};

// Reads the renderer's own 44-byte header; anything else is no speech.
std::optional<Speech> readSpeech(const QByteArray &wav)
{
    if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 8) != "WAVEfmt "
        || wav.mid(36, 4) != "data")
        return std::nullopt;
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    Speech speech;
    speech.channels = u16(22);
    speech.sampleRate = int(u32(24));
    speech.bits = u16(34);
    const quint32 dataSize = u32(40);
    if (dataSize != quint32(wav.size() - 44) || speech.sampleRate <= 0 || speech.bits != 16)
        return std::nullopt;
    const qsizetype samples = dataSize / 2;
    double sum = 0;
    for (qsizetype i = 0; i < samples; ++i) {
        const double sample = qFromLittleEndian<qint16>(wav.constData() + 44 + i * 2) / 32768.0;
        sum += sample * sample;
    }
    speech.seconds = double(samples) / speech.channels / speech.sampleRate;
    speech.rms = samples ? std::sqrt(sum / double(samples)) : 0;
    return speech;
}

// A data folder no file can be written into, as root too: a read-only mount where mounting is
// allowed, else a folder without write permission.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder()
        : m_mount(64 * 1024)
    {
    }
    ~ReadOnlyFolder()
    {
        if (!m_mount.isMounted())
            QFile::setPermissions(m_dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return m_mount.isMounted() ? m_mount.path() : m_dir.path(); }
    // Locks the folder as it now is; false, with why, where it cannot.
    bool lock(QString &why)
    {
        if (m_mount.isMounted()) {
            if (::mount(nullptr, QFile::encodeName(m_mount.path()).constData(), nullptr,
                        MS_REMOUNT | MS_RDONLY, nullptr)
                == 0)
                return true;
            why = QString("cannot remount read-only: %1").arg(qt_error_string(errno));
            return false;
        }
        if (::geteuid() == 0) {
            why = m_mount.whyNot();
            return false;
        }
        return QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    }

private:
    testsupport::SmallFileSystem m_mount;
    QTemporaryDir m_dir;
};

} // namespace

class tst_SpeechRenderer : public QObject
{
    Q_OBJECT

private slots:
    void rendersTurkishSpeech_data();
    void rendersTurkishSpeech();
    void renderedTextIsReused();
    void emptyTextIsRefused_data();
    void emptyTextIsRefused();
    void readOnlyDataFolder_data();
    void readOnlyDataFolder();
    void rendersTakeTurns();
};

void tst_SpeechRenderer::rendersTurkishSpeech_data()
{
    QTest::addColumn<QString>("text");
    // Seconds of speech per character of text: short of it, letters were dropped; past it,
    // the text was read out letter by letter or in another language.
    QTest::addColumn<double>("minPerChar");
    QTest::addColumn<double>("maxPerChar");

    QTest::addRow("announcement") << "Sayın öğretmenlerimiz, üçüncü ders başlamıştır." << 0.04
                                  << 0.12;
    QTest::addRow("every Turkish letter")
        << "İstiklal Marşı'ndan sonra Ağaçlı Çeşme önünde toplanıyoruz; "
           "öğrencilerimiz ıhlamur ağacının gölgesinde beklesin, üzülmesin."
        << 0.04 << 0.12;
    // "10:10" and "3." are read out as words, several syllables a digit.
    QTest::addRow("numbers") << "Saat 10:10'da 3. ders, 2027 yılında 45 öğrenci." << 0.06 << 0.25;
    QTest::addRow("capital letters") << "DİKKAT! YANGIN TATBİKATI BAŞLAMIŞTIR." << 0.04 << 0.15;
}

void tst_SpeechRenderer::rendersTurkishSpeech()
{
    QFETCH(QString, text);
    QFETCH(double, minPerChar);
    QFETCH(double, maxPerChar);

    QTemporaryDir data;
    SpeechRenderer renderer(data.path());
    QString path;
    QVERIFY2(renderer.render(text, path), qPrintable(renderer.errorString()));
    QVERIFY(renderer.errorString().isEmpty());
    QVERIFY(QRegularExpression("^" + QRegularExpression::escape(data.path())
                               + "/anonslar/[0-9a-f]{64}\\.wav$")
                .match(path)
                .hasMatch());
    QCOMPARE(path, renderer.pathFor(text));
    const auto speech = readSpeech(readAll(path));
    QVERIFY2(speech, qPrintable(path));
    QCOMPARE(speech->channels, 1);
    QCOMPARE(speech->sampleRate, 22050);
    const double perChar = speech->seconds / text.size();
    qInfo("%.2f s for %lld characters (%.3f s each), RMS %.3f", speech->seconds,
          qlonglong(text.size()), perChar, speech->rms);
    QVERIFY2(perChar >= minPerChar && perChar <= maxPerChar, qPrintable(QString::number(perChar)));
    // Speech at espeak-ng's usual amplitude, far above a silent or near-silent file.
    QVERIFY2(speech->rms > 0.02, qPrintable(QString::number(speech->rms)));
    // Nothing beside it: no file left half written.
    QCOMPARE(QDir(data.filePath("anonslar")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
}

void tst_SpeechRenderer::renderedTextIsReused()
{
    QTemporaryDir data;
    SpeechRenderer renderer(data.path());
    QString first;
    QVERIFY2(renderer.render("1. ders başlamıştır.", first), qPrintable(renderer.errorString()));
    // A file already there is taken as it is, never made again when the announcement is due.
    QVERIFY(testsupport::writeAll(first, "RIFF önceden"));

    SpeechRenderer another(data.path());
    QString again;
    QVERIFY(another.render("  1. ders başlamıştır.\n", again));
    QCOMPARE(again, first);
    QCOMPARE(readAll(again), QByteArray("RIFF önceden"));

    // Another text is another file; one letter's case makes another text.
    QString other;
    QVERIFY(renderer.render("2. ders başlamıştır.", other));
    QVERIFY(other != first);
    QString capital;
    QVERIFY(renderer.render("1. Ders başlamıştır.", capital));
    QVERIFY(capital != first);
    QVERIFY(readSpeech(readAll(capital)));
}

void tst_SpeechRenderer::emptyTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << QString();
    QTest::addRow("spaces") << "   ";
    QTest::addRow("line breaks and tabs") << "\n\t \r\n";
}

void tst_SpeechRenderer::emptyTextIsRefused()
{
    QFETCH(QString, text);
    QTemporaryDir data;
    SpeechRenderer renderer(data.path());
    QString path = "önceki";
    QVERIFY(!renderer.render(text, path));
    QCOMPARE(renderer.errorString(), "Seslendirilecek metin boş.");
    QVERIFY(path.isEmpty());
    QVERIFY(!QFileInfo::exists(data.filePath("anonslar")));
}

void tst_SpeechRenderer::readOnlyDataFolder_data()
{
    QTest::addColumn<bool>("folderMade");
    QTest::addColumn<QString>("errorStart");
    QTest::addRow("no announcement folder yet") << false << "Anons klasörü oluşturulamadı: ";
    QTest::addRow("announcement folder read-only") << true << "Anons sesi kaydedilemedi: ";
}

void tst_SpeechRenderer::readOnlyDataFolder()
{
    QFETCH(bool, folderMade);
    QFETCH(QString, errorStart);

    ReadOnlyFolder data;
    if (folderMade)
        QVERIFY(QDir(data.path()).mkdir("anonslar"));
    QString why;
    if (!data.lock(why))
        QSKIP(qPrintable(why));
    SpeechRenderer renderer(data.path());
    QString path;
    QVERIFY(!renderer.render("Sayın öğretmenlerimiz, teneffüs bitmiştir.", path));
    QVERIFY(path.isEmpty());
    QVERIFY2(renderer.errorString().startsWith(errorStart), qPrintable(renderer.errorString()));
    // Turkish words for the cause, never the system's English.
    QVERIFY2(!renderer.errorString().contains(QRegularExpression(
                 "Read-only|Permission|denied", QRegularExpression::CaseInsensitiveOption)),
             qPrintable(renderer.errorString()));
}

// Two renders at once, from two threads, each give their own text's speech whole. espeak-ng's
// samples differ by a few milliseconds from one call to the next, so lengths are compared.
void tst_SpeechRenderer::rendersTakeTurns()
{
    const QStringList texts{"Birinci teneffüs başlamıştır.",
                            "Öğle arası bitmiştir, öğrencilerimiz sınıflarına geçsin."};
    QTemporaryDir alone;
    QList<double> expected;
    for (const QString &text : texts) {
        SpeechRenderer renderer(alone.path());
        QString path;
        QVERIFY2(renderer.render(text, path), qPrintable(renderer.errorString()));
        const auto speech = readSpeech(readAll(path));
        QVERIFY(speech);
        expected << speech->seconds;
    }

    for (int attempt = 0; attempt < 3; ++attempt) {
        QTemporaryDir together;
        QString paths[2];
        bool rendered[2] = {false, false};
        {
            std::jthread first([&] {
                SpeechRenderer renderer(together.path());
                rendered[0] = renderer.render(texts[0], paths[0]);
            });
            std::jthread second([&] {
                SpeechRenderer renderer(together.path());
                rendered[1] = renderer.render(texts[1], paths[1]);
            });
        }
        QVERIFY(rendered[0] && rendered[1]);
        for (int i = 0; i < 2; ++i) {
            const auto speech = readSpeech(readAll(paths[i]));
            QVERIFY(speech);
            QVERIFY2(std::abs(speech->seconds - expected[i]) < 0.05 * expected[i],
                     qPrintable(QString("%1 s, alone %2 s").arg(speech->seconds).arg(expected[i])));
            QVERIFY(speech->rms > 0.02);
        }
    }
}

QTEST_GUILESS_MAIN(tst_SpeechRenderer)
#include "tst_SpeechRenderer.moc"
