/*
 * Turns a database error into a Turkish sentence a user can act on, with the driver's own text in
 * brackets for whoever needs the detail. The SQLite result code chooses the words, and codes that
 * share a remedy share a sentence. sqlErrorText() is the short way in to SqlErrorText::of().
 */
#include "core/SqlErrorText.h"

#include <QSqlError>

namespace bell {

QString SqlErrorText::of(const QSqlError &error)
{
    // SQLite's extended result codes keep the primary code in their low byte.
    bool numeric = false;
    // Masking folds extended codes into their family: 2067, a unique constraint failure, is 8 *
    // 256 + 19 and so becomes 19.
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    QString words;
    // An empty or non-numeric code converts to 0 with numeric false; -1 then sends it to the
    // general wording.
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
        words = tr("veritabanı hatası");
        break;
    }
    const QString driver = error.text().trimmed();
    // Both values go into one arg() call, so a percent sign with a digit in the driver's text is
    // not taken for a placeholder.
    return driver.isEmpty() ? words : tr("%1 (%2)").arg(words, driver);
}

QString sqlErrorText(const QSqlError &error)
{
    return SqlErrorText::of(error);
}

} // namespace bell
