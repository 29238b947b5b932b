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
    <name>travune::replace::DownloadVerifier</name>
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
    <name>travune::signature::VerifyResult</name>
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
