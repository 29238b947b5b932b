#include "core/store/SqlErrorText.h"

#include "core/Log.h"

#include <QSqlError>

namespace bell {

namespace {

// What Qt's driver says, in English, when it could not read a table's columns: the file held by
// another program at that moment, or no such table.
const QLatin1String UnknownTable("Unable to find table ");

} // namespace

QString SqlErrorText::of(const QSqlError &error)
{
    // SQLite's extended result codes keep the primary code in their low byte.
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    QString words;
    switch (numeric ? code : -1) {
    case 3:  // SQLITE_PERM
    case 23: // SQLITE_AUTH
        words = tr("veritabanı dosyasına erişim izni yok");
        break;
    case 4: // SQLITE_ABORT
        words = tr("veritabanı işlemi yarıda kesildi");
        break;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        words = tr("veritabanı dosyasını şu anda başka bir program kullanıyor");
        break;
    case 7: // SQLITE_NOMEM
        words = tr("bellek yetmedi");
        break;
    case 8: // SQLITE_READONLY
        words = tr("veritabanı dosyasına yazılamıyor (dosya ya da klasörü salt okunur)");
        break;
    case 10: // SQLITE_IOERR
        words = tr("veritabanı dosyası okunurken ya da yazılırken bir disk hatası oldu");
        break;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        words = tr("veritabanı dosyası bozuk ya da bir veritabanı dosyası değil");
        break;
    case 13: // SQLITE_FULL
        words = tr("disk dolu");
        break;
    case 14: // SQLITE_CANTOPEN
        words = tr("veritabanı dosyası açılamıyor");
        break;
    case 19: // SQLITE_CONSTRAINT
        words = tr("kayıt tablonun kurallarına uymuyor");
        break;
    default:
        words = error.driverText().startsWith(UnknownTable)
                    ? tr("%1 tablosu okunamadı; dosyayı o anda başka bir program kullanıyor "
                         "olabilir")
                          .arg(error.driverText().mid(UnknownTable.size()).trimmed())
                    : tr("veritabanı hatası");
        break;
    }
    // The driver's own words are English and say only which call failed: they go to the log,
    // under the message. SQLite's reason (a trigger's text too) stays for whoever looks further.
    qCWarning(lcDatabase).noquote()
        << words << QStringLiteral("| cause: %1 [%2]").arg(error.text(), error.nativeErrorCode());
    const QString reason = error.databaseText().trimmed();
    return reason.isEmpty() ? words : tr("%1 (%2)").arg(words, reason);
}

QString sqlErrorText(const QSqlError &error)
{
    return SqlErrorText::of(error);
}

} // namespace bell
