<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="tr_TR">
<context>
    <name>TFrameButtons</name>
    <message>
        <source>Kaydet ve Çık</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>&amp;Kaydet</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>İşlemden Vazgeç ve Çık</source>
        <translation>Cancel and close</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Bu Pencereyle İlgili Yardım Ekranı</source>
        <translation>Help for this window</translation>
    </message>
    <message>
        <source>Yardım sayfası açılamadı.</source>
        <translation>The help page could not be opened.</translation>
    </message>
</context>
<context>
    <name>Tform_MainWindow</name>
    <message>
        <source>Yeni Sürüm Kontrolü</source>
        <translation>New Version Check</translation>
    </message>
    <message>
        <source>Güncellenecek dosya :</source>
        <translation>File to update:</translation>
    </message>
    <message>
        <source>Güncelleme bilgi dosyası :</source>
        <translation>Update information file:</translation>
    </message>
    <message>
        <source>Ürün adı :</source>
        <translation>Product name:</translation>
    </message>
    <message>
        <source>Yazar :</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>E-posta :</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Şu an yüklü olan sürüm :</source>
        <translation>Installed version:</translation>
    </message>
    <message>
        <source>Internetteki sürüm :</source>
        <translation>Version on the Internet:</translation>
    </message>
    <message>
        <source>&amp;Yükle</source>
        <translation>&amp;Update</translation>
    </message>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Tamam</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Gelecekte de yeni sürüm kontrolü yap</source>
        <translation>Keep checking for new versions</translation>
    </message>
    <message>
        <source>Bu programı doğrudan çalıştıramazsınız.</source>
        <translation>You cannot run this program directly.</translation>
    </message>
    <message>
        <source>Güncellenecek dosya bulunamadı. Yanlış parametre.</source>
        <translation>The file to update was not found. Wrong parameter.</translation>
    </message>
    <message>
        <source>Güncellenecek dosyanın sürüm bilgisi okunamadı.</source>
        <translation>The version information of the file to update could not be read.</translation>
    </message>
    <message>
        <source>Siz %1 sürümünü kullanıyorsunuz, internette %2 sürümü yüklü.</source>
        <translation>You are using version %1; version %2 is on the Internet.</translation>
    </message>
    <message>
        <source>Programı güncellemek istiyor musunuz?</source>
        <translation>Do you want to update the program?</translation>
    </message>
    <message>
        <source>%1 dosyası yükleniyor</source>
        <translation>Downloading %1</translation>
    </message>
    <message>
        <source>Yeni sürüm kontrol ediliyor</source>
        <translation>Checking for a new version</translation>
    </message>
</context>
<context>
    <name>TqvInfoCaption</name>
    <message>
        <source>&amp;Tamam</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Gelecekte yeni sürüm kotrolü yap</source>
        <translation>Check for new versions in the future</translation>
    </message>
</context>
<context>
    <name>TqvTravune</name>
    <message>
        <source>Güncelleme sayfasında ürün adı ya da sürüm bilgisi yok.</source>
        <translation>The update page gives no product name or version.</translation>
    </message>
    <message>
        <source>Güncelleme bilgi penceresi açılamadı.</source>
        <translation>The update information window could not be opened.</translation>
    </message>
    <message>
        <source>Güncelleme sayfasındaki dosya adı kullanılamıyor: &quot;%1&quot;</source>
        <translation>The file name on the update page cannot be used: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Geçici klasör bulunamadı.</source>
        <translation>The temporary folder was not found.</translation>
    </message>
    <message>
        <source>İndirilecek dosya zaten var: %1</source>
        <translation>The file to download already exists: %1</translation>
    </message>
    <message>
        <source>Dosya doğrulanamadı: yayıncının açık anahtarı tanımlı değil.</source>
        <translation>The file could not be verified: the publisher&apos;s public key is not set.</translation>
    </message>
    <message>
        <source>Güvenli (https) bir sayfadan güvensiz (http) bir sayfaya yönlendirme reddedildi: %1</source>
        <translation>A redirection from a secure (https) page to an insecure (http) page was refused: %1</translation>
    </message>
    <message>
        <source>Güncelleme sayfası %1 kereden fazla başka bir sayfaya yönlendiriyor.</source>
        <translation>The update page redirects to another page more than %1 times.</translation>
    </message>
    <message>
        <source>Adres geçersiz: %1</source>
        <translation>Invalid address: %1</translation>
    </message>
    <message>
        <source>Aktarım bir hata ile kesildi: %1</source>
        <translation>The transfer was interrupted by an error: %1</translation>
    </message>
    <message>
        <source>Aktarım bir hata ile kesildi.</source>
        <translation>The transfer was interrupted by an error.</translation>
    </message>
    <message>
        <source>İmza dosyası (%1) alınamadı. %2</source>
        <translation>The signature file (%1) could not be fetched. %2</translation>
    </message>
    <message>
        <source>Aktarım iptal edildi.</source>
        <translation>The transfer was cancelled.</translation>
    </message>
    <message>
        <source>İndirilen dosya oluşturulamadı: %1
%2</source>
        <translation>The download file could not be created: %1
%2</translation>
    </message>
    <message>
        <source>İndirilen dosyaya yazılamadı (disk dolu olabilir): %1</source>
        <translation>The download file could not be written (the disk may be full): %1</translation>
    </message>
    <message>
        <source>Dosya eksik indirildi: %1 bayttan %2 bayt alındı. %3</source>
        <translation>The file was downloaded incompletely: %2 of %1 bytes received. %3</translation>
    </message>
    <message>
        <source>Sunucudan veri gelmedi. %1</source>
        <translation>No data came from the server. %1</translation>
    </message>
    <message>
        <source>Dosya adı boş.</source>
        <translation>The file name is empty.</translation>
    </message>
    <message>
        <source>Klasör yok: %1</source>
        <translation>The folder does not exist: %1</translation>
    </message>
    <message>
        <source>Klasör yerinde bir dosya var: %1</source>
        <translation>There is a file where the folder should be: %1</translation>
    </message>
    <message>
        <source>Bu adı taşıyan eski dosya ya da klasör kaldırılamadı.</source>
        <translation>An old file or folder of this name could not be removed.</translation>
    </message>
    <message>
        <source>Klasöre yazılamıyor: %1</source>
        <translation>The folder cannot be written to: %1</translation>
    </message>
    <message>
        <source>Dosya doğrulanamadı: indirilen dosyanın özel bir kopyası geçici klasörde oluşturulamadı.</source>
        <translation>The file could not be verified: a private copy of the download could not be made in the temporary folder.</translation>
    </message>
</context>
<context>
    <name>cli::ProgramCommandLine</name>
    <message>
        <source>Bu yardımı gösterir.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Sürüm numarasını gösterir.</source>
        <translation>Shows the version number.</translation>
    </message>
    <message>
        <source>%1 sürüm %2</source>
        <translation>%1 version %2</translation>
    </message>
    <message>
        <source>Seçenekler için: %1 --help</source>
        <translation>For options: %1 --help</translation>
    </message>
    <message>
        <source>Bilinmeyen seçenek: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>%1 seçeneğinin değeri eksik.</source>
        <translation>The value of option %1 is missing.</translation>
    </message>
    <message>
        <source>%1 seçeneği değer almaz.</source>
        <translation>Option %1 takes no value.</translation>
    </message>
    <message>
        <source>Seçenekler okunamadı.</source>
        <translation>The options could not be read.</translation>
    </message>
    <message>
        <source>Kullanım: %1 [seçenekler]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>Seçenekler:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Argümanlar:</source>
        <translation>Arguments:</translation>
    </message>
</context>
<context>
    <name>files::WholeFile</name>
    <message>
        <source>dosya bu arada yapılmış</source>
        <translation>the file was made meanwhile</translation>
    </message>
    <message>
        <source>klasör yok</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>diskte yeterli yer yok</source>
        <translation>not enough space on the disk</translation>
    </message>
    <message>
        <source>dosya yapılamadı; klasöre yazma izni olmayabilir</source>
        <translation>the file could not be made; the folder may not be writable</translation>
    </message>
    <message>
        <source>yeni dosya eskisinin yerine konamadı</source>
        <translation>the new file could not take the old one&apos;s place</translation>
    </message>
    <message>
        <source>diske yazılamadı</source>
        <translation>could not be written to the disk</translation>
    </message>
</context>
<context>
    <name>minisign::SecretKeyFile</name>
    <message>
        <source>Gizli anahtar dosyası bir minisign gizli anahtarı değil.</source>
        <translation>The secret key file is not a minisign secret key.</translation>
    </message>
    <message>
        <source>Gizli anahtarın türü desteklenmiyor.</source>
        <translation>This kind of secret key is not supported.</translation>
    </message>
    <message>
        <source>Gizli anahtar açılamadı: parola yanlış ya da dosya bozuk.</source>
        <translation>The secret key could not be opened: the password is wrong or the file is damaged.</translation>
    </message>
    <message>
        <source>Şifreleme kitaplığı kullanılamıyor.</source>
        <translation>The cryptography library is not available.</translation>
    </message>
</context>
<context>
    <name>travune</name>
    <message>
        <source>Yardım sayfaları yazılamadı.</source>
        <translation>The help pages could not be written.</translation>
    </message>
    <message>
        <source>Yardım sayfası tarayıcıda açılamadı.</source>
        <translation>The help page could not be opened in the browser.</translation>
    </message>
    <message>
        <source>Yeni Sürüm Kontrolü</source>
        <translation>New Version Check</translation>
    </message>
</context>
<context>
    <name>travune::CommandLine</name>
    <message>
        <source>Bir programı, güncelleme bilgi sayfasında sunulan yeni sürümüyle günceller.</source>
        <translation>Updates a program to the new version offered on its update information page.</translation>
    </message>
    <message>
        <source>program dosyası</source>
        <translation>program file</translation>
    </message>
    <message>
        <source>güncellenecek programın tam yolu</source>
        <translation>full path of the program to update</translation>
    </message>
    <message>
        <source>sayfa adresi</source>
        <translation>page address</translation>
    </message>
    <message>
        <source>programın güncelleme bilgi sayfasının adresi</source>
        <translation>address of the program&apos;s update information page</translation>
    </message>
    <message>
        <source>İlk argüman olarak: pencere açmadan denetler, hiçbir şey kurmaz. Çıkış kodu 0: güncelleme hazır, 1: güncelleme yok, 2: hata.</source>
        <translation>As the first argument: checks without opening a window and installs nothing. Exit code 0: an update is ready, 1: no update, 2: an error.</translation>
    </message>
    <message>
        <source>%1 bir program dosyası ve bir sayfa adresi ister.</source>
        <translation>%1 needs a program file and a page address.</translation>
    </message>
</context>
<context>
    <name>travune::HeadlessCheck</name>
    <message>
        <source>Denetim durduruldu.</source>
        <translation>The check was stopped.</translation>
    </message>
    <message>
        <source>Denetlenemedi: %1</source>
        <translation>Could not check: %1</translation>
    </message>
    <message>
        <source>Güncellenecek dosya bulunamadı: %1</source>
        <translation>The file to update was not found: %1</translation>
    </message>
    <message>
        <source>Güncellenecek dosyanın sürüm bilgisi okunamadı: %1</source>
        <translation>The version information of the file to update could not be read: %1</translation>
    </message>
    <message>
        <source>Yüklü sürüm: %1 (%2)</source>
        <translation>Installed version: %1 (%2)</translation>
    </message>
    <message>
        <source>Geçici klasör oluşturulamadı: %1</source>
        <translation>The temporary folder could not be created: %1</translation>
    </message>
    <message>
        <source>Güncelleme sayfası alınamadı: %1</source>
        <translation>The update page could not be fetched: %1</translation>
    </message>
    <message>
        <source>Sayfa: %1</source>
        <translation>Page: %1</translation>
    </message>
    <message>
        <source>Güncelleme sayfasında ürün adı (%1) ya da sürüm (%2) yok.</source>
        <translation>The update page gives no product name (%1) or version (%2).</translation>
    </message>
    <message>
        <source>Güncelleme yok: sunulan %1, yüklü %2 sürümünden metin olarak karşılaştırıldığında yeni değil.</source>
        <translation>No update: the offered %1 is not newer than the installed %2, compared as text.</translation>
    </message>
    <message>
        <source>Sayı olarak daha yeni olsa da Travune sürümleri metin olarak karşılaştırır.</source>
        <translation>It is newer as a number, but Travune compares versions as text.</translation>
    </message>
    <message>
        <source>Karar: sunulan %1, yüklü %2 sürümünden metin olarak karşılaştırıldığında yeni.</source>
        <translation>Decision: the offered %1 is newer than the installed %2, compared as text.</translation>
    </message>
    <message>
        <source>Yayıncının açık anahtarı bulunamadı: %1</source>
        <translation>The publisher&apos;s public key was not found: %1</translation>
    </message>
    <message>
        <source>Dosya ya da imzası indirilemedi: %1</source>
        <translation>The file or its signature could not be downloaded: %1</translation>
    </message>
    <message>
        <source>Güncelleme hazır: %1 indirildi; imzası %2 ile, sürümü %3 olarak doğrulandı.</source>
        <translation>An update is ready: %1 was downloaded; its signature was verified with %2 and its version as %3.</translation>
    </message>
    <message>
        <source>İndirilen dosya denetim için kopyalanamadı: %1</source>
        <translation>The download could not be copied for the check: %1</translation>
    </message>
</context>
<context>
    <name>travune::HttpTransfer</name>
    <message>
        <source>Sunucu bağlantıyı reddetti.</source>
        <translation>The server refused the connection.</translation>
    </message>
    <message>
        <source>Sunucu bağlantıyı beklenmedik biçimde kapattı.</source>
        <translation>The server closed the connection unexpectedly.</translation>
    </message>
    <message>
        <source>Sunucu bulunamadı: %1</source>
        <translation>Server not found: %1</translation>
    </message>
    <message>
        <source>Sunucu zamanında yanıt vermedi.</source>
        <translation>The server did not answer in time.</translation>
    </message>
    <message>
        <source>Güvenli bağlantı kurulamadı: sunucunun sertifikası doğrulanamadı.</source>
        <translation>No secure connection could be made: the server&apos;s certificate could not be verified.</translation>
    </message>
    <message>
        <source>Sunucu %1 kereden fazla yönlendirdi.</source>
        <translation>The server redirected more than %1 times.</translation>
    </message>
    <message>
        <source>Güvenli (https) bir adresten güvensiz (http) bir adrese yönlendirme reddedildi.</source>
        <translation>A redirection from a secure (https) address to an insecure (http) address was refused.</translation>
    </message>
    <message>
        <source>Sunucu kimlik doğrulaması istedi; kullanıcı adı ya da parola kabul edilmedi.</source>
        <translation>The server asked for authentication; the user name or password was not accepted.</translation>
    </message>
    <message>
        <source>Vekil sunucu (proxy) üzerinden bağlanılamadı: %1</source>
        <translation>Could not connect through the proxy server: %1</translation>
    </message>
    <message>
        <source>Ağ hatası: %1</source>
        <translation>Network error: %1</translation>
    </message>
</context>
<context>
    <name>travune::InfoPageView</name>
    <message>
        <source>Bilgi sayfası açılamadı: adres bir web adresi değil.</source>
        <translation>The information page could not be opened: the address is not a web address.</translation>
    </message>
    <message>
        <source>Bilgi sayfası yükleniyor...</source>
        <translation>Loading the information page...</translation>
    </message>
    <message>
        <source>Bilgi sayfası yüklenemedi. %1</source>
        <translation>The information page could not be loaded. %1</translation>
    </message>
</context>
<context>
    <name>travune::MessageDialog</name>
    <message>
        <source>Hata</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Tamam</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dikkat</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>&amp;Evet</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Hayır</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Sonlandır</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Tekrar Dene</source>
        <translation>&amp;Retry</translation>
    </message>
</context>
<context>
    <name>travune::PageFetch</name>
    <message>
        <source>Sunucu zamanında yanıt vermedi.</source>
        <translation>The server did not answer in time.</translation>
    </message>
</context>
<context>
    <name>travune::TransferEngine</name>
    <message>
        <source>Sunucu yanıtını %1 saniye içinde bitirmedi; aktarım kesildi.</source>
        <translation>The server did not finish its answer within %1 seconds; the transfer was cut.</translation>
    </message>
    <message>
        <source>Sunucu veriyi çok yavaş gönderiyor: son %1 saniyede %2 bayt geldi, en az %3 bayt gerekir; aktarım kesildi.</source>
        <translation>The server is sending too slowly: %2 bytes came in the last %1 seconds, at least %3 are needed; the transfer was cut.</translation>
    </message>
    <message>
        <source>Sunucuya ulaşılamadı. %1</source>
        <translation>The server could not be reached. %1</translation>
    </message>
    <message>
        <source>Sunucunun yönlendirmesi izlenemedi (HTTP %1). %2</source>
        <translation>The server&apos;s redirection could not be followed (HTTP %1). %2</translation>
    </message>
    <message>
        <source>Sunucu erişime izin vermedi (HTTP 401): kullanıcı adı ya da parola gerekli veya yanlış.</source>
        <translation>The server refused access (HTTP 401): a user name or password is needed or wrong.</translation>
    </message>
    <message>
        <source>Sunucu istenen adresi vermedi: HTTP %1 %2</source>
        <translation>The server did not deliver the requested address: HTTP %1 %2</translation>
    </message>
    <message>
        <source>Sunucu dosyanın uzunluğunu bildirmedi.</source>
        <translation>The server did not report the file&apos;s length.</translation>
    </message>
    <message>
        <source>Sunucunun bildirdiği uzunluk okunamadı ya da 2 GiB sınırını aşıyor: %1</source>
        <translation>The length the server reported cannot be read or exceeds the 2 GiB limit: %1</translation>
    </message>
    <message>
        <source>Sayfa %1 KiB sınırından büyük.</source>
        <translation>The page is larger than the %1 KiB limit.</translation>
    </message>
    <message>
        <source>Aktarılan veri 2 GiB sınırını aştı.</source>
        <translation>The transferred data exceeded the 2 GiB limit.</translation>
    </message>
</context>
<context>
    <name>travune::UpdateFlow</name>
    <message>
        <source>Program internetten yüklenemedi!</source>
        <translation>The program could not be downloaded from the Internet!</translation>
    </message>
    <message>
        <source>Henüz yeni sürüm yok!</source>
        <translation>There is no new version yet!</translation>
    </message>
</context>
<context>
    <name>travune::publish::PageWriter</name>
    <message>
        <source>%1 değerinde çift tırnak (&quot;) olamaz: %2</source>
        <translation>The value of %1 cannot contain a double quote (&quot;): %2</translation>
    </message>
    <message>
        <source>%1 değerinde satır sonu ya da denetim karakteri olamaz.</source>
        <translation>The value of %1 cannot contain a line break or a control character.</translation>
    </message>
    <message>
        <source>%1 değeri %2 bayt; Travune en çok %3 baytlık bir değeri okur, daha uzunu boş okunur.</source>
        <translation>The value of %1 is %2 bytes; Travune reads a value of at most %3 bytes and reads a longer one as empty.</translation>
    </message>
    <message>
        <source>Sayfa ürün adı ve sürüm olmadan yazılamaz.</source>
        <translation>A page cannot be written without a product name and a version.</translation>
    </message>
    <message>
        <source>Mevcut sayfada NUL baytı var; sayfa korunarak yazılamaz.</source>
        <translation>The existing page holds a NUL byte; it cannot be kept while writing.</translation>
    </message>
</context>
<context>
    <name>travune::publish::Password</name>
    <message>
        <source>--parola-fd %1 açık bir dosya tanımlayıcısı değil; parolayı okunacak dosyayı o numarayla açarak verin (örneğin --parola-fd 3 3&lt;parola-dosyası).</source>
        <translation>--parola-fd %1 is not an open file descriptor; give the password by opening its file under that number (for example --parola-fd 3 3&lt;password-file).</translation>
    </message>
    <message>
        <source>Parola --parola-fd %1 tanımlayıcısından okunamadı (okuma hatası ya da %2 bayttan uzun bir satır).</source>
        <translation>The password could not be read from --parola-fd %1 (a read error or a line longer than %2 bytes).</translation>
    </message>
    <message>
        <source>Parola bu sistemde bir dosya tanımlayıcısından okunamaz.</source>
        <translation>On this system the password cannot be read from a file descriptor.</translation>
    </message>
    <message>
        <source>Parolayı soracak bir terminal yok; parolayı --parola-fd ile verin (örneğin --parola-fd 3 3&lt;parola-dosyası).</source>
        <translation>There is no terminal to ask for the password on; give it with --parola-fd (for example --parola-fd 3 3&lt;password-file).</translation>
    </message>
    <message>
        <source>Parola terminalden okunamadı.</source>
        <translation>The password could not be read from the terminal.</translation>
    </message>
</context>
<context>
    <name>travune::publish::Publisher</name>
    <message>
        <source>Yayınlanacak dosya bulunamadı: %1</source>
        <translation>The file to publish was not found: %1</translation>
    </message>
    <message>
        <source>%1 dosyasının sürüm bilgisi okunamadı; Travune böyle bir dosyayla güncelleyemez. %2</source>
        <translation>The version information of %1 could not be read; Travune cannot update with such a file. %2</translation>
    </message>
    <message>
        <source>Mevcut sayfa okunamadı: %1</source>
        <translation>The existing page could not be read: %1</translation>
    </message>
    <message>
        <source>%1 sayfası başka bir sayfaya yönlendiriyor (%2); Travune o sayfayı okur. Sürümü o sayfada yayınlayın.</source>
        <translation>The page %1 redirects to another page (%2); Travune reads that page. Publish the version on that page.</translation>
    </message>
    <message>
        <source>Ürün adı değişemez: sayfada &quot;%1&quot;, verilen &quot;%2&quot;. Yüklü kopyalar ürün adını sayfadan okur; aynı adı verin.</source>
        <translation>The product name cannot change: the page has &quot;%1&quot;, &quot;%2&quot; was given. Installed copies read the product name from the page; give the same name.</translation>
    </message>
    <message>
        <source>Ürün adı gerekli: sayfada yok, --urun ile verin.</source>
        <translation>A product name is needed: the page has none; give it with --urun.</translation>
    </message>
    <message>
        <source>İstemci dosya adı yalnız bir dosya adı olmalı: %1</source>
        <translation>The client file name must be a plain file name: %1</translation>
    </message>
    <message>
        <source>Sürüm notları okunamadı: %1</source>
        <translation>The release notes could not be read: %1</translation>
    </message>
    <message>
        <source>Sürüm notları UTF-8 değil: %1</source>
        <translation>The release notes are not UTF-8: %1</translation>
    </message>
    <message>
        <source>Açık anahtar okunamadı: %1 (--acik-anahtar ile verilebilir).</source>
        <translation>The public key could not be read: %1 (it can be given with --acik-anahtar).</translation>
    </message>
    <message>
        <source>%1 bir minisign açık anahtarı değil.</source>
        <translation>%1 is not a minisign public key.</translation>
    </message>
    <message>
        <source>Gizli anahtar okunamadı: %1</source>
        <translation>The secret key could not be read: %1</translation>
    </message>
    <message>
        <source>Gizli anahtarın parolası alınamadı.</source>
        <translation>The secret key&apos;s password could not be read.</translation>
    </message>
    <message>
        <source>Gizli anahtar ile %1 açık anahtarı aynı çiftten değil.</source>
        <translation>The secret key and the public key %1 are not of the same pair.</translation>
    </message>
    <message>
        <source>%1 imzalanamadı: dosya okunamadı.</source>
        <translation>%1 could not be signed: the file could not be read.</translation>
    </message>
    <message>
        <source>İmza yazılamadı: %1 (%2)</source>
        <translation>The signature could not be written: %1 (%2)</translation>
    </message>
    <message>
        <source>Sayfa yazılamadı: %1 (%2)</source>
        <translation>The page could not be written: %1 (%2)</translation>
    </message>
    <message>
        <source>Yazılan imza doğrulanamadı: %1</source>
        <translation>The written signature could not be verified: %1</translation>
    </message>
    <message>
        <source>%1 dosyası yayın sırasında değişti.</source>
        <translation>The file %1 changed while it was being published.</translation>
    </message>
    <message>
        <source>İmza yerine konamadı: %1</source>
        <translation>The signature could not be put in place: %1</translation>
    </message>
    <message>
        <source>Sayfa yerine konamadı: %1</source>
        <translation>The page could not be put in place: %1</translation>
    </message>
    <message>
        <source>--adres içinde boşluk olamaz: &quot;%1&quot;. Adresteki boşluğu %20 olarak yazın.</source>
        <translation>--adres cannot contain a space: &quot;%1&quot;. Write a space in the address as %20.</translation>
    </message>
    <message>
        <source>--adres içinde &quot;?&quot; ya da &quot;#&quot; olamaz: %1. Dosyanın adı ve imzanın .minisig eki adresin sonuna eklenir.</source>
        <translation>--adres cannot contain &quot;?&quot; or &quot;#&quot;: %1. The file&apos;s name and the signature&apos;s .minisig ending are added to the end of the address.</translation>
    </message>
    <message>
        <source>%1 okunmuyor</source>
        <translation>%1 is not read</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; okunuyor</source>
        <translation>%1 is read as &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 okunuyor</source>
        <translation>%1 is read</translation>
    </message>
    <message>
        <source>dosyanın sürüm bilgisi %1; yüklü kopyalar bunun birinci, ikinci ve dördüncü sayısını, %2 olarak karşılaştırır</source>
        <translation>the file&apos;s version is %1; installed copies compare its first, second and fourth numbers, as %2</translation>
    </message>
    <message>
        <source>%1 sürümü yayınlanmadı (%2). Üçüncü sayı (%3) karşılaştırılmaz; onu artıran bir sonraki sürüm yeni sayılmaz. Sürümü dördüncü sayıda sayın: dosyanın sürüm bilgisi %4.%5.0.%3 olmalı.</source>
        <translation>Version %1 was not published (%2). The third number (%3) is not compared; a next release that raises it would not count as newer. Count releases in the fourth number: the file&apos;s version must be %4.%5.0.%3.</translation>
    </message>
    <message>
        <source>%1 sürümü yayınlanmadı (%2). %3</source>
        <translation>Version %1 was not published (%2). %3</translation>
    </message>
    <message>
        <source>%1 sayfasında qvClientSideName etiketi yok: yüklü kopyalar indirilen dosyayı bu adla kaydeder. Adı --istemci-adi ile verin.</source>
        <translation>The page %1 has no qvClientSideName tag: installed copies save the download under that name. Give the name with --istemci-adi.</translation>
    </message>
    <message>
        <source>--adres %1 kullanılamıyor. %2</source>
        <translation>--adres %1 cannot be used. %2</translation>
    </message>
    <message>
        <source>Sürüm notlarında (%1) Travune&apos;un %2 etiketi olarak okuyacağı bir satır var; yüklü kopyalar onu sayfanın etiketi sanır. O satırı notlardan çıkarın.</source>
        <translation>The release notes (%1) hold a line that Travune would read as the %2 tag; installed copies would take it for the page&apos;s tag. Remove that line from the notes.</translation>
    </message>
    <message>
        <source>Gizli anahtarın parolası alınamadı: %1</source>
        <translation>The secret key&apos;s password could not be had: %1</translation>
    </message>
    <message>
        <source>Yazılan sayfa Travune&apos;un okuyacağı etiketleri vermiyor (%1); eski sayfa yerinde bırakıldı.</source>
        <translation>The written page does not give the tags Travune would read (%1); the old page was left in place.</translation>
    </message>
    <message>
        <source>%1 %2 yayınlandı (%3): %4 sayfası yazıldı, %5 imzalandı (%6). İndirme adresi: %7</source>
        <translation>%1 %2 published (%3): page %4 written, %5 signed (%6). Download address: %7</translation>
    </message>
</context>
<context>
    <name>travune::publish::ReleaseCheck</name>
    <message>
        <source>Travune sürümleri düz metin olarak karşılaştırır: &quot;%1&quot; metin olarak &quot;%2&quot; sürümünden sonra gelmez, yüklü kopyalar bu sürümü almaz.</source>
        <translation>Travune compares versions as plain text: &quot;%1&quot; does not come after &quot;%2&quot; as text, so installed copies would not take this version.</translation>
    </message>
    <message>
        <source>%1, sayfadaki %2 sürümünden sayı olarak yeni değil; yüklü kopyalar onu yalnızca metin sırasıyla yeni sanır.</source>
        <translation>%1 is not newer as a number than %2 on the page; installed copies would take it as newer only by text order.</translation>
    </message>
    <message>
        <source>%1, sayfadaki %2 sürümünden yeni değil; yüklü kopyalar bu sürümü almaz.</source>
        <translation>%1 is not newer than %2 on the page; installed copies would not take this version.</translation>
    </message>
    <message>
        <source>Bunun yerine %1 (ya da metin ve sayı olarak ondan büyük bir sürüm) yayınlayın: dosyanın sürüm bilgisi %2 olmalı.</source>
        <translation>Publish %1 instead (or a version above it both as text and as numbers): the file&apos;s version must be %2.</translation>
    </message>
    <message>
        <source>%1 sürümünden sonra yüklü kopyaların alacağı hiçbir sürüm yazılamaz (bir sürüm bilgisi her sayıda en çok %2 tutar); bu sürümle yayınlanan bir program bir daha güncellenemez.</source>
        <translation>No version that installed copies would take after %1 can be written (a version resource holds at most %2 in each number); a program published with this version could never be updated again.</translation>
    </message>
    <message>
        <source>Yazılabilen hiçbir sürüm %1 sürümünden hem metin hem sayı olarak yeni değil; yüklü kopyalar yeni bir sürümü bu sayfadan alamaz.</source>
        <translation>No version that can be written is newer than %1 both as text and as numbers; installed copies cannot take a new version from this page.</translation>
    </message>
    <message>
        <source>İndirme adresi http:// ya da https:// ile başlayan tam bir adres olmalı: %1.</source>
        <translation>The download address must be a full address starting with http:// or https://: %1.</translation>
    </message>
    <message>
        <source>Travune bu adresi %1 olarak ister.</source>
        <translation>Travune would request this address as %1.</translation>
    </message>
    <message>
        <source>Travune %1 adresini istek olarak kuramaz.</source>
        <translation>Travune cannot make a request of the address %1.</translation>
    </message>
    <message>
        <source>Travune %1 adresini %2 olarak ister.</source>
        <translation>Travune would request the address %1 as %2.</translation>
    </message>
</context>
<context>
    <name>travune::publish::Tool</name>
    <message>
        <source>Bir sürümü Travune için yayınlar: dosyayı imzalar, güncelleme bilgi sayfasını yazar ve yüklü kopyaların almayacağı bir sürümü nedeniyle reddeder.</source>
        <translation>Publishes a release for Travune: signs the file, writes the update information page, and refuses, with the reason, a release that installed copies would not take.</translation>
    </message>
    <message>
        <source>dosya</source>
        <translation>file</translation>
    </message>
    <message>
        <source>adres</source>
        <translation>address</translation>
    </message>
    <message>
        <source>ad</source>
        <translation>name</translation>
    </message>
    <message>
        <source>minisign -G ile yapılmış gizli anahtar (gerekli)</source>
        <translation>secret key made by minisign -G (required)</translation>
    </message>
    <message>
        <source>yazılacak güncelleme bilgi sayfası (gerekli)</source>
        <translation>update information page to write (required)</translation>
    </message>
    <message>
        <source>sürüm notları: düz metin ya da basit HTML, UTF-8</source>
        <translation>release notes: plain text or simple HTML, UTF-8</translation>
    </message>
    <message>
        <source>ürün adı; verilmezse sayfadaki</source>
        <translation>product name; by default the page&apos;s</translation>
    </message>
    <message>
        <source>yazar; verilmezse sayfadaki</source>
        <translation>author; by default the page&apos;s</translation>
    </message>
    <message>
        <source>e-posta; verilmezse sayfadaki</source>
        <translation>e-mail; by default the page&apos;s</translation>
    </message>
    <message>
        <source>sayı</source>
        <translation>number</translation>
    </message>
    <message>
        <source>şifreli anahtarın parolasının okunacağı dosya tanımlayıcısı; verilmezse terminalden sorulur</source>
        <translation>file descriptor to read the encrypted key&apos;s password from; by default it is asked on the terminal</translation>
    </message>
    <message>
        <source>yayınlanacak program dosyası</source>
        <translation>program file to publish</translation>
    </message>
    <message>
        <source>--%1 seçeneği gerekli.</source>
        <translation>Option --%1 is required.</translation>
    </message>
    <message>
        <source>Yayınlanacak tek bir dosya verilmeli.</source>
        <translation>Exactly one file to publish must be given.</translation>
    </message>
    <message>
        <source>--parola-fd bir dosya tanımlayıcısı numarası ister.</source>
        <translation>--parola-fd needs a file descriptor number.</translation>
    </message>
    <message>
        <source>Gizli anahtarın parolası: </source>
        <translation>Password of the secret key: </translation>
    </message>
    <message>
        <source>açık anahtar; verilmezse gizli anahtarın yanındaki .pub dosyası (ad.key ya da ad.sec için ad.pub)</source>
        <translation>public key; by default the .pub file beside the secret key (name.pub for name.key or name.sec)</translation>
    </message>
    <message>
        <source>dosyanın indirileceği klasörün tam adresi, http:// ya da https:// ile (gerekli)</source>
        <translation>full address of the folder the file is downloaded from, with http:// or https:// (required)</translation>
    </message>
    <message>
        <source>indirilen dosyanın istemcideki adı; verilmezse sayfadaki, yeni bir sayfada dosyanın adı</source>
        <translation>name of the download on the client; by default the page&apos;s, on a new page the file&apos;s name</translation>
    </message>
    <message>
        <source>--%1 seçeneğinin değeri eksik: ardından gelen &quot;%2&quot; bir seçenek.</source>
        <translation>The value of option --%1 is missing: the &quot;%2&quot; after it is an option.</translation>
    </message>
    <message>
        <source>--%1 seçeneğinin değeri boş.</source>
        <translation>The value of option --%1 is empty.</translation>
    </message>
    <message>
        <source>&quot;--&quot; bir dosya adı olarak alınmaz; yayınlanacak dosyayı verin.</source>
        <translation>&quot;--&quot; is not taken as a file name; give the file to publish.</translation>
    </message>
</context>
<context>
    <name>travune::replace::DownloadVersionCheck</name>
    <message>
        <source>Dosya doğrulanamadı: sürüm bilgisi okunamadı. %1</source>
        <translation>The file could not be verified: its version information could not be read. %1</translation>
    </message>
    <message>
        <source>Dosya doğrulanamadı: dosyanın sürümü %1, sunulan sürüm %2.</source>
        <translation>The file could not be verified: the file&apos;s version is %1, the version on offer is %2.</translation>
    </message>
</context>
<context>
    <name>travune::replace::ProgramReplacer</name>
    <message>
        <source>Kopyalama yapılamadı. Eski program çalışıyor olabilir. Eski programdan çıkıp yeniden deneyiniz.</source>
        <translation>The file could not be copied. The old program may still be running. Quit the old program and try again.</translation>
    </message>
    <message>
        <source>Güncelleme işlemi başarıyla tamamlandı!</source>
        <translation>The update completed successfully!</translation>
    </message>
    <message>
        <source>Internetten yüklenen programı daha sonra %1 konumundan kendiniz yükleyebilirsiniz.</source>
        <translation>You can install the program downloaded from the Internet yourself later, from %1.</translation>
    </message>
    <message>
        <source>Program güncellenmedi.</source>
        <translation>The program was not updated.</translation>
    </message>
    <message>
        <source>Eski program %1 adıyla saklanıyor.</source>
        <translation>The old program is kept under the name %1.</translation>
    </message>
</context>
<context>
    <name>minisign::VerifyResult</name>
    <message>
        <source>açık anahtar dosyası okunamadı.</source>
        <translation>the public key file could not be read.</translation>
    </message>
    <message>
        <source>açık anahtar dosyası bozuk.</source>
        <translation>the public key file is damaged.</translation>
    </message>
    <message>
        <source>imza dosyası okunamadı.</source>
        <translation>the signature file could not be read.</translation>
    </message>
    <message>
        <source>imza dosyası bozuk.</source>
        <translation>the signature file is damaged.</translation>
    </message>
    <message>
        <source>imza türü desteklenmiyor.</source>
        <translation>the signature type is not supported.</translation>
    </message>
    <message>
        <source>imza başka bir anahtarla atılmış.</source>
        <translation>the signature was made with another key.</translation>
    </message>
    <message>
        <source>imza geçersiz.</source>
        <translation>the signature is invalid.</translation>
    </message>
    <message>
        <source>imzanın güvenilen yorumu değiştirilmiş.</source>
        <translation>the signature&apos;s trusted comment has been altered.</translation>
    </message>
    <message>
        <source>dosya okunamadı.</source>
        <translation>the file could not be read.</translation>
    </message>
    <message>
        <source>eski tür imzayla imzalanmış dosya çok büyük.</source>
        <translation>the file signed with a legacy signature is too large.</translation>
    </message>
    <message>
        <source>şifreleme kitaplığı başlatılamadı.</source>
        <translation>the cryptography library could not be started.</translation>
    </message>
    <message>
        <source>Dosya doğrulanamadı: %1</source>
        <translation>The file could not be verified: %1</translation>
    </message>
</context>
<context>
    <name>travune::versioninfo::VersionResult</name>
    <message>
        <source>Program dosyası okunamadı.</source>
        <translation>The program file could not be read.</translation>
    </message>
    <message>
        <source>Dosya tanınan bir program dosyası değil.</source>
        <translation>The file is not a recognised program file.</translation>
    </message>
    <message>
        <source>Program dosyası bozuk.</source>
        <translation>The program file is damaged.</translation>
    </message>
    <message>
        <source>Program dosyasında sürüm bilgisi yok.</source>
        <translation>The program file has no version information.</translation>
    </message>
    <message>
        <source>Program dosyasının sürüm bilgisi bozuk.</source>
        <translation>The program file&apos;s version information is damaged.</translation>
    </message>
</context>
</TS>
