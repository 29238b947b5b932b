<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="tr_TR">
<context>
    <name>AnnouncementWindow</name>
    <message>
        <source>Anons</source>
        <translation>Announcement</translation>
    </message>
    <message>
        <source>Okunacak &amp;metin:</source>
        <translation>&amp;Text to read:</translation>
    </message>
    <message>
        <source>Sayın öğretmenlerimiz, …</source>
        <translation>Dear teachers, …</translation>
    </message>
    <message>
        <source>&amp;Seslendir</source>
        <translation>&amp;Speak</translation>
    </message>
    <message>
        <source>Metni Türkçe sesle şimdi okur; çalan bir zil varsa bitince</source>
        <translation>Reads the text aloud in the Turkish voice now; after the bell, if one is ringing</translation>
    </message>
    <message>
        <source>Kayıtlar</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>Mikrofondan kaydedilen anonslar; çift tıklayınca çalar</source>
        <translation>Announcements recorded from the microphone; a double click plays one</translation>
    </message>
    <message>
        <source>&amp;Kaydet</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>Mikrofondan yeni bir anons kaydeder</source>
        <translation>Records a new announcement from the microphone</translation>
    </message>
    <message>
        <source>Kaydı Ç&amp;al</source>
        <translation>&amp;Play Recording</translation>
    </message>
    <message>
        <source>Seçili kaydı şimdi çalar</source>
        <translation>Plays the selected recording now</translation>
    </message>
    <message>
        <source>&amp;Dosya Çal…</source>
        <translation>Play &amp;File…</translation>
    </message>
    <message>
        <source>Bilgisayardaki bir ses dosyasını anons olarak çalar</source>
        <translation>Plays a sound file on this computer as an announcement</translation>
    </message>
</context>
<context>
    <name>AudioSettingsDialog</name>
    <message>
        <source>Ses Ayarları</source>
        <translation>Sound Settings</translation>
    </message>
    <message>
        <source>Ses &amp;düzeyi</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>Ses &amp;çıkışı</source>
        <translation>Sound &amp;output</translation>
    </message>
</context>
<context>
    <name>BellService</name>
    <message>
        <source>Ayarlar okunamadı: ayar tablosu açık değil.</source>
        <translation>The settings could not be read: the settings table is not open.</translation>
    </message>
    <message>
        <source>Ayarlar kaydedilemedi: ayar tablosu açık değil.</source>
        <translation>The settings could not be saved: the settings table is not open.</translation>
    </message>
    <message>
        <source>Şu anda bir zil başlatılıyor; biraz sonra yeniden deneyiniz.</source>
        <translation>A bell is being started right now; please try again in a moment.</translation>
    </message>
    <message>
        <source>Geçersiz zil çeşidi: %1</source>
        <translation>Invalid bell type: %1</translation>
    </message>
    <message>
        <source>Bazı zil kayıtları belvane.db dosyasına yazılamadı.</source>
        <translation>Some bell records could not be written to belvane.db.</translation>
    </message>
    <message>
        <source>Zil programının dosyası (belvane.db) şu anda başka bir program tarafından kullanılıyor. Ziller bugünkü çizelgenin bellekteki kopyasından zamanında çalmaya devam ediyor; son çalma zamanları ve zil geçmişi, dosya serbest kalınca sırayla yazılacak.</source>
        <translation>The bell program&apos;s file (belvane.db) is in use by another program right now. The bells go on ringing on time from the copy of today&apos;s schedule held in memory; the last ring times and the ring history will be written, in order, once the file is free.</translation>
    </message>
    <message>
        <source>Zil programının dosyasına (belvane.db) yazılamıyor: dosya salt okunur ya da disk dolu olabilir. Her zil kendi vaktinde bir kez çalmaya devam ediyor; son çalma zamanları ve zil geçmişi, dosya yazılabilir olunca kaydedilecek.
%1</source>
        <translation>The bell program&apos;s file (belvane.db) cannot be written: the file may be read-only or the disk full. Each bell goes on ringing once at its time; the last ring times and the ring history will be stored once the file can be written.
%1</translation>
    </message>
    <message>
        <source>%1. zilin dosyası çalınamadı; yerine Belvane&apos;nin kendi zili (%2) çaldı. Neden: %3</source>
        <translation>The file of bell %1 could not be played; Belvane&apos;s own bell (%2) rang in its place. Reason: %3</translation>
    </message>
    <message>
        <source>%1. zilin dosyası çalınamıyor (%2): %3. Zil vaktinde Belvane&apos;nin kendi zili çalacak; dosyayı ayarlardan düzeltiniz.</source>
        <translation>The file of bell %1 cannot be played (%2): %3. Belvane&apos;s own bell will ring at its time; correct the file in the settings.</translation>
    </message>
    <message>
        <source>Zil çizelgesi açık değil.</source>
        <translation>The bell schedule is not open.</translation>
    </message>
    <message>
        <source>Tören nedeniyle %1 sn gecikmeli çaldı.</source>
        <translation>Rang %1 s late because of a ceremony.</translation>
    </message>
    <message>
        <source>Tören sürüyordu; zil çalınmadı.</source>
        <translation>A ceremony was playing; the bell did not ring.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; metni sese çevrilemedi (%3). Vakti gelince bu metin okunamayacak.</source>
        <translation>%1: the text &quot;%2&quot; could not be turned into speech (%3). It will not be read at its time.</translation>
    </message>
</context>
<context>
    <name>DayPlansWindow</name>
    <message>
        <source>Gün Planları</source>
        <translation>Day Plans</translation>
    </message>
    <message>
        <source>Bir planın zilleri, onu kullanan özel günlerde haftanın gününün zilleri yerine çalar.</source>
        <translation>A plan&apos;s bells ring, on the special days that use it, in place of the weekday&apos;s bells.</translation>
    </message>
    <message>
        <source>&amp;Planlar:</source>
        <translation>&amp;Plans:</translation>
    </message>
    <message>
        <source>Planın adı, örneğin: Sınav Günü</source>
        <translation>The plan&apos;s name, for example: Exam Day</translation>
    </message>
    <message>
        <source>&amp;Yeni Plan</source>
        <translation>&amp;New Plan</translation>
    </message>
    <message>
        <source>Yazdığınız adla yeni, boş bir plan ekler.</source>
        <translation>Adds a new, empty plan with the name you typed.</translation>
    </message>
    <message>
        <source>&amp;Adını Değiştir</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>Seçili planın adını yazdığınız adla değiştirir.</source>
        <translation>Renames the selected plan to the name you typed.</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Seçili planı zilleriyle siler.</source>
        <translation>Deletes the selected plan with its bells.</translation>
    </message>
    <message>
        <source>Planın &amp;zilleri:</source>
        <translation>The plan&apos;s &amp;bells:</translation>
    </message>
    <message>
        <source>Zil &amp;Ekle</source>
        <translation>&amp;Add Bell</translation>
    </message>
    <message>
        <source>Zili Si&amp;l</source>
        <translation>De&amp;lete Bell</translation>
    </message>
    <message>
        <source>&amp;Günden kopyala:</source>
        <translation>Copy from &amp;day:</translation>
    </message>
    <message>
        <source>Seçili planın zillerini bu günün zilleriyle değiştirir.</source>
        <translation>Replaces the selected plan&apos;s bells with this day&apos;s bells.</translation>
    </message>
    <message>
        <source>Bu bilgisayar okulun çizelgesini izliyor: buradakiler okulun yayınladığı dosyadan gelir ve burada değiştirilemez.</source>
        <translation>This computer follows the school&apos;s schedule: what is shown here comes from the file the school publishes and cannot be changed here.</translation>
    </message>
    <message>
        <source>K&amp;opyala</source>
        <translation>C&amp;opy</translation>
    </message>
</context>
<context>
    <name>EventsWindow</name>
    <message>
        <source>Etkinlikler</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Törenler, tatbikatlar ve anonslar. Hazır etkinlikler okul açana kadar kapalıdır: zamanı olmayan bir etkinlik çalmaz.</source>
        <translation>Ceremonies, drills and announcements. The ready events stay off until the school turns them on: an event without times never plays.</translation>
    </message>
    <message>
        <source>Ad</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tür</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Durum</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Zamanı</source>
        <translation>When</translation>
    </message>
    <message>
        <source>&amp;Yeni</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Yeni bir etkinlik ekler</source>
        <translation>Adds a new event</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Seçili etkinliği siler</source>
        <translation>Deletes the selected event</translation>
    </message>
    <message>
        <source>Önerilen Zamanlarla A&amp;ç</source>
        <translation>Turn &amp;On at Suggested Times</translation>
    </message>
    <message>
        <source>Hazır etkinliği önerilen zamanlarıyla açar</source>
        <translation>Turns the ready event on at its suggested times</translation>
    </message>
    <message>
        <source>Ka&amp;pat</source>
        <translation>Turn O&amp;ff</translation>
    </message>
    <message>
        <source>Etkinliğin zamanlarını silip kapatır</source>
        <translation>Deletes the event&apos;s times and turns it off</translation>
    </message>
    <message>
        <source>Şimdi</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>Şimdi &amp;Başlat</source>
        <translation>&amp;Start Now</translation>
    </message>
    <message>
        <source>&amp;Durdur</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>&amp;Adı</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>Tü&amp;rü</source>
        <translation>&amp;Kind</translation>
    </message>
    <message>
        <source>Tören</source>
        <translation>Ceremony</translation>
    </message>
    <message>
        <source>Tatbikat</source>
        <translation>Drill</translation>
    </message>
    <message>
        <source>Anons</source>
        <translation>Announcement</translation>
    </message>
    <message>
        <source>Adımlar</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Adım</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Ne</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Süre</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Dene</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>Adımın türü</source>
        <translation>The step&apos;s kind</translation>
    </message>
    <message>
        <source>Dosya</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Sinyal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Sessizlik</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>Metin</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Çalınacak ses dosyası</source>
        <translation>The sound file to play</translation>
    </message>
    <message>
        <source>Programla gelen sinyal</source>
        <translation>A signal that comes with the program</translation>
    </message>
    <message>
        <source>Siren</source>
        <translation>Siren</translation>
    </message>
    <message>
        <source>Uyarı</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Kesikli</source>
        <translation>Intermittent</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Gong</translation>
    </message>
    <message>
        <source>Adımın süresi; bir dosya için en çok bu kadar çalar</source>
        <translation>The step&apos;s length; a file plays at most this long</translation>
    </message>
    <message>
        <source> sn</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Türkçe sesle okunacak metin</source>
        <translation>The text the Turkish voice speaks</translation>
    </message>
    <message>
        <source>Adım &amp;Ekle</source>
        <translation>&amp;Add Step</translation>
    </message>
    <message>
        <source>Adımı Si&amp;l</source>
        <translation>De&amp;lete Step</translation>
    </message>
    <message>
        <source>Yukarı</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Aşağı</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Denemeyi Durdur</source>
        <translation>Stop the Try</translation>
    </message>
    <message>
        <source>Zamanları</source>
        <translation>Its Times</translation>
    </message>
    <message>
        <source>Etkinliğin ne zaman çalacağı</source>
        <translation>When the event plays</translation>
    </message>
    <message>
        <source>Haftanın bir günü, saatte</source>
        <translation>A day of the week, at a time</translation>
    </message>
    <message>
        <source>İlk zile göre</source>
        <translation>By the first bell</translation>
    </message>
    <message>
        <source>Son zile göre</source>
        <translation>By the last bell</translation>
    </message>
    <message>
        <source>Her zile göre</source>
        <translation>By each bell</translation>
    </message>
    <message>
        <source>Bir tarihte</source>
        <translation>On a date</translation>
    </message>
    <message>
        <source>Her yıl</source>
        <translation>Every year</translation>
    </message>
    <message>
        <source>Günü; Her gün: zili olan her gün</source>
        <translation>The day; Every day: every day that has bells</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Saati</source>
        <translation>The time of day</translation>
    </message>
    <message>
        <source>Zilden ne kadar önce ya da sonra</source>
        <translation>How long before or after the bell</translation>
    </message>
    <message>
        <source>önce</source>
        <translation>before</translation>
    </message>
    <message>
        <source>sonra</source>
        <translation>after</translation>
    </message>
    <message>
        <source>Çeşit </source>
        <translation>Type </translation>
    </message>
    <message>
        <source>Hangi çeşit zillerden sonra</source>
        <translation>After the bells of which type</translation>
    </message>
    <message>
        <source>&amp;Zaman Ekle</source>
        <translation>Add &amp;Time</translation>
    </message>
    <message>
        <source>Zamanı Sil</source>
        <translation>Delete Time</translation>
    </message>
    <message>
        <source>&amp;Kaydet</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Etkinliği, adımlarını ve zamanlarını kaydeder</source>
        <translation>Saves the event, its steps and its times</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Kaydedilmemiş değişiklikleri bırakır</source>
        <translation>Drops the unsaved changes</translation>
    </message>
</context>
<context>
    <name>HolidaysWindow</name>
    <message>
        <source>Tatiller</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Bu günlerde çizelgedeki ziller çalmaz.</source>
        <translation>The scheduled bells do not ring on these days.</translation>
    </message>
    <message>
        <source>Tatil Ekle</source>
        <translation>Add a Holiday</translation>
    </message>
    <message>
        <source>&amp;Başlangıç:</source>
        <translation>&amp;Start:</translation>
    </message>
    <message>
        <source>B&amp;itiş:</source>
        <translation>&amp;End:</translation>
    </message>
    <message>
        <source>Tek günlük tatilde başlangıçla aynı gün kalır.</source>
        <translation>For a one-day holiday, leave it on the start day.</translation>
    </message>
    <message>
        <source>A&amp;çıklama:</source>
        <translation>&amp;Note:</translation>
    </message>
    <message>
        <source>Örneğin: Yarıyıl tatili</source>
        <translation>For example: Half-term break</translation>
    </message>
    <message>
        <source>&amp;Ekle</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Seçili tatili siler.</source>
        <translation>Deletes the selected holiday.</translation>
    </message>
    <message>
        <source>Bu bilgisayar okulun çizelgesini izliyor: buradakiler okulun yayınladığı dosyadan gelir ve burada değiştirilemez.</source>
        <translation>This computer follows the school&apos;s schedule: what is shown here comes from the file the school publishes and cannot be changed here.</translation>
    </message>
</context>
<context>
    <name>MusicSettingsDialog</name>
    <message>
        <source>Teneffüs Müziği</source>
        <translation>Break Music</translation>
    </message>
    <message>
        <source>Müzik &amp;klasörü</source>
        <translation>Music &amp;folder</translation>
    </message>
    <message>
        <source>Boş: teneffüste müzik çalmaz</source>
        <translation>Empty: no music in the breaks</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Müzik klasörünü seç</source>
        <translation>Choose the music folder</translation>
    </message>
    <message>
        <source>Ses &amp;düzeyi</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>Müziği başlatan &amp;zil</source>
        <translation>&amp;Bell that starts the music</translation>
    </message>
    <message>
        <source>Zilden &amp;sonra başla</source>
        <translation>&amp;Start after the bell</translation>
    </message>
    <message>
        <source> sn</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Sonraki zilden ö&amp;nce bitir</source>
        <translation>E&amp;nd before the next bell</translation>
    </message>
    <message>
        <source>Bugün müziğin çalacağı zamanlar</source>
        <translation>When the music plays today</translation>
    </message>
</context>
<context>
    <name>NextBell</name>
    <message>
        <source>Zil çalma duraklatıldı</source>
        <translation>Ringing is paused</translation>
    </message>
    <message>
        <source>Zil çalma duraklatıldı. %1</source>
        <translation>Ringing is paused. %1</translation>
    </message>
    <message>
        <source>Bugün tatil, zil çalmayacak: %1</source>
        <translation>Today is a holiday, no bells will ring: %1</translation>
    </message>
    <message>
        <source>Bugün başka zil yok</source>
        <translation>No more bells today</translation>
    </message>
    <message>
        <source>%1 dk sonra</source>
        <translation>in %1 min</translation>
    </message>
    <message>
        <source>%1 sa sonra</source>
        <translation>in %1 h</translation>
    </message>
    <message>
        <source>%1 sa %2 dk sonra</source>
        <translation>in %1 h %2 min</translation>
    </message>
    <message>
        <source>Sonraki zil: %1 (Çeşit %2), %3</source>
        <translation>Next bell: %1 (type %2), %3</translation>
    </message>
    <message>
        <source>Sonraki zil bulunamadı: %1</source>
        <translation>The next bell could not be found: %1</translation>
    </message>
    <message>
        <source>Bugün: %1 planı</source>
        <translation>Today: %1 plan</translation>
    </message>
    <message>
        <source>Bugün %1 zil kaçırıldı</source>
        <translation>%1 bell(s) missed today</translation>
    </message>
    <message>
        <source>Hafta sonu: bugün zil yok</source>
        <translation>Weekend: no bells today</translation>
    </message>
    <message>
        <source>Bugünün planında zil yok</source>
        <translation>Today&apos;s plan has no bells</translation>
    </message>
    <message>
        <source>Takip edilen okul çizelgesinde bugün zil yok</source>
        <translation>The school schedule followed has no bells today</translation>
    </message>
    <message>
        <source>Çizelgede bugün için zil yok</source>
        <translation>The schedule has no bells for today</translation>
    </message>
    <message>
        <source>Sonraki etkinlik: %1 %2</source>
        <translation>Next event: %1 %2</translation>
    </message>
    <message>
        <source>Tatbikat sürüyor: %1</source>
        <translation>Drill under way: %1</translation>
    </message>
    <message>
        <source>Anons okunuyor: %1</source>
        <translation>Announcement being spoken: %1</translation>
    </message>
    <message>
        <source>Tören sürüyor: %1</source>
        <translation>Ceremony under way: %1</translation>
    </message>
</context>
<context>
    <name>RingHistoryWindow</name>
    <message>
        <source>Zil Geçmişi</source>
        <translation>Ring History</translation>
    </message>
    <message>
        <source>&amp;Tarihe göre süz:</source>
        <translation>&amp;Filter by date:</translation>
    </message>
    <message>
        <source>İşaretlerseniz yalnızca seçtiğiniz günlerde çalan ziller listelenir.</source>
        <translation>When ticked, only the bells of the days you choose are listed.</translation>
    </message>
    <message>
        <source>İlk gün</source>
        <translation>First day</translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <source>Son gün</source>
        <translation>Last day</translation>
    </message>
    <message>
        <source>&amp;CSV&apos;ye Aktar</source>
        <translation>&amp;Export to CSV</translation>
    </message>
    <message>
        <source>Listelenen kayıtları elektronik tablo programlarının açabileceği bir CSV dosyasına yazar.</source>
        <translation>Writes the listed entries to a CSV file that spreadsheet programs can open.</translation>
    </message>
</context>
<context>
    <name>ScheduleImportDialog</name>
    <message>
        <source>Çizelgeyi İçe Aktar</source>
        <translation>Import Schedule</translation>
    </message>
    <message>
        <source>Değişiklik</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Aynı kalan zil saatleri son çalma zamanlarını korur. Zil ses dosyaları bu bilgisayarınkiler olarak kalır.</source>
        <translation>Bells that stay keep their last ring. The bell sound files stay this computer&apos;s own.</translation>
    </message>
</context>
<context>
    <name>SchedulePublishDialog</name>
    <message>
        <source>Çizelgeyi Yayınla</source>
        <translation>Publish Schedule</translation>
    </message>
    <message>
        <source>Hafta, tatiller ve zil süreleri okulun anahtarıyla imzalanıp seçilen klasöre (bir web sunucusunun klasörü, ortak bir sürücü) yazılır. Diğer bilgisayarlara adresi ve aşağıdaki açık anahtarı giriniz.</source>
        <translation>The week, the holidays and the bell durations are signed with the school&apos;s key and written to the chosen folder (a web server&apos;s folder, a shared drive). Enter the address and the public key below on the other computers.</translation>
    </message>
    <message>
        <source>&amp;Klasör:</source>
        <translation>&amp;Folder:</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Klasör seçiniz</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>&amp;Dosya adı:</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>&amp;Okulun adı:</source>
        <translation>&amp;School name:</translation>
    </message>
    <message>
        <source>Açık anahtar:</source>
        <translation>Public key:</translation>
    </message>
    <message>
        <source>Ko&amp;pyala</source>
        <translation>Co&amp;py</translation>
    </message>
    <message>
        <source>&amp;Zil seslerini de yayınla (izleyen bilgisayarlar bu bilgisayarın zil seslerini çalar)</source>
        <translation>Publish the &amp;bell sounds too (the following computers ring this computer&apos;s bell sounds)</translation>
    </message>
</context>
<context>
    <name>SchoolPcsWindow</name>
    <message>
        <source>Okul PC&apos;leri</source>
        <translation>School PCs</translation>
    </message>
    <message>
        <source>İzlenecek bilgisayarlar, her satıra bir ana bilgisayar:kapı (örnek: 10.0.0.21:8080). Her bilgisayarda DURUM_PORTU ayarlı olmalıdır.</source>
        <translation>The computers to watch, one host:port a line (for example: 10.0.0.21:8080). Each computer must have DURUM_PORTU set.</translation>
    </message>
    <message>
        <source>Listeyi &amp;Kaydet</source>
        <translation>&amp;Save List</translation>
    </message>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>SchoolScheduleDialog</name>
    <message>
        <source>Okul Çizelgesi</source>
        <translation>School Schedule</translation>
    </message>
    <message>
        <source>Bu bilgisayar okulun yayınladığı çizelgeyi izler: hafta, tatiller ve zil süreleri açılışta ve her 5 dakikada bir adresten alınır. Zil ses dosyaları, ses düzeyi ve çıkışı bu bilgisayarınkiler olarak kalır. İzlemeyi bırakmak için adresi boşaltınız.</source>
        <translation>This computer follows the schedule the school publishes: the week, the holidays and the bell durations are fetched from the address at start and every 5 minutes. The bell sound files, the volume and the output stay this computer&apos;s own. Empty the address to stop following.</translation>
    </message>
    <message>
        <source>&amp;Adres:</source>
        <translation>&amp;Address:</translation>
    </message>
    <message>
        <source>https://okul.example/zil/okul-cizelgesi.json ya da bir dosya yolu</source>
        <translation>https://school.example/bell/okul-cizelgesi.json or a file path</translation>
    </message>
    <message>
        <source>Açık a&amp;nahtar:</source>
        <translation>Public &amp;key:</translation>
    </message>
    <message>
        <source>RW ile başlayan satır</source>
        <translation>the line that starts with RW</translation>
    </message>
    <message>
        <source>Son alınan:</source>
        <translation>Last taken:</translation>
    </message>
    <message>
        <source>Son hata:</source>
        <translation>Last error:</translation>
    </message>
</context>
<context>
    <name>SpecialDaysWindow</name>
    <message>
        <source>Özel Günler</source>
        <translation>Special Days</translation>
    </message>
    <message>
        <source>Bu günlerde haftanın gününün zilleri yerine seçilen planın zilleri çalar. Tatiller yine bütün zilleri susturur.</source>
        <translation>On these days the chosen plan&apos;s bells ring in place of the weekday&apos;s. Holidays still silence every bell.</translation>
    </message>
    <message>
        <source>Özel Gün Ekle</source>
        <translation>Add a Special Day</translation>
    </message>
    <message>
        <source>&amp;Başlangıç:</source>
        <translation>&amp;Start:</translation>
    </message>
    <message>
        <source>B&amp;itiş:</source>
        <translation>&amp;End:</translation>
    </message>
    <message>
        <source>Tek günde başlangıçla aynı gün kalır.</source>
        <translation>For a single day, leave it on the start day.</translation>
    </message>
    <message>
        <source>&amp;Plan:</source>
        <translation>&amp;Plan:</translation>
    </message>
    <message>
        <source>A&amp;çıklama:</source>
        <translation>&amp;Note:</translation>
    </message>
    <message>
        <source>Örneğin: Dönem sonu sınavları</source>
        <translation>For example: End-of-term exams</translation>
    </message>
    <message>
        <source>&amp;Ekle</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Seçili özel günü siler.</source>
        <translation>Deletes the selected special day.</translation>
    </message>
    <message>
        <source>Bu bilgisayar okulun çizelgesini izliyor: buradakiler okulun yayınladığı dosyadan gelir ve burada değiştirilemez.</source>
        <translation>This computer follows the school&apos;s schedule: what is shown here comes from the file the school publishes and cannot be changed here.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Belvane</source>
        <translation>Belvane</translation>
    </message>
    <message>
        <source>Duraklat</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Müziği Durdur</source>
        <translation>Stop Music</translation>
    </message>
    <message>
        <source>Programı Kapat</source>
        <translation>Close Program</translation>
    </message>
    <message>
        <source>Ayarlar</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Çalma Süresi</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Bu parçanın kaç saniye boyunca çalınacağını buraya girniz.</source>
        <translation>Enter here for how many seconds this piece plays.</translation>
    </message>
    <message>
        <source>Zil Çeşidi &amp;1</source>
        <translation>Bell Type &amp;1</translation>
    </message>
    <message>
        <source>Çalmasını istediğiniz parçaları buradan seçiniz</source>
        <translation>Choose here the pieces you want played</translation>
    </message>
    <message>
        <source>Sn.</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>Zil Çeşidi 2</source>
        <translation>Bell Type 2</translation>
    </message>
    <message>
        <source>Zil Çeşidi 3</source>
        <translation>Bell Type 3</translation>
    </message>
    <message>
        <source>Açılışta Otomatik Başla</source>
        <translation>Start Ringing on Launch</translation>
    </message>
    <message>
        <source>Burayı işaretlerseniz program başlar başlamaz 
zamanlamalar etkinleşir.</source>
        <translation>When ticked, the schedule is active as soon 
as the program starts.</translation>
    </message>
    <message>
        <source>Gün</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Pazartesi</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Salı</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Çarşamba</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Perşembe</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Cuma</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Cumartesi</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Pazar</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Ayrıntılı Bilgi İçin:</source>
        <translation>For More Information:</translation>
    </message>
    <message>
        <source>Zil Çalmayı Durdur</source>
        <translation>Stop Ringing the Bells</translation>
    </message>
    <message>
        <source>Programı Göster</source>
        <translation>Show Program</translation>
    </message>
    <message>
        <source>Programı Tamamen Kapat</source>
        <translation>Close the Program Completely</translation>
    </message>
    <message>
        <source>Satır Sil</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>Satırı Sil</source>
        <translation>Delete the Row</translation>
    </message>
    <message>
        <source>Yeni Satır Ekle</source>
        <translation>Add New Row</translation>
    </message>
    <message>
        <source>Zil deneme, zil geçmişi, tatiller ve ses ayarları</source>
        <translation>Bell tests, ring history, holidays and sound settings</translation>
    </message>
    <message>
        <source>Zil 1&apos;i Dene</source>
        <translation>Try Bell 1</translation>
    </message>
    <message>
        <source>Zil çeşidi 1&apos;i şimdi çalar</source>
        <translation>Plays bell type 1 now</translation>
    </message>
    <message>
        <source>Zil 2&apos;yi Dene</source>
        <translation>Try Bell 2</translation>
    </message>
    <message>
        <source>Zil çeşidi 2&apos;yi şimdi çalar</source>
        <translation>Plays bell type 2 now</translation>
    </message>
    <message>
        <source>Zil 3&apos;ü Dene</source>
        <translation>Try Bell 3</translation>
    </message>
    <message>
        <source>Zil çeşidi 3&apos;ü şimdi çalar</source>
        <translation>Plays bell type 3 now</translation>
    </message>
    <message>
        <source>Zil Geçmişi…</source>
        <translation>Ring History…</translation>
    </message>
    <message>
        <source>Çalan, çalamayan ve atlanan zilleri gösterir</source>
        <translation>Shows the bells that rang, could not ring or were skipped</translation>
    </message>
    <message>
        <source>Tatiller…</source>
        <translation>Holidays…</translation>
    </message>
    <message>
        <source>Zil çalmayacak günleri düzenler</source>
        <translation>Edits the days on which no bell rings</translation>
    </message>
    <message>
        <source>Bugün zil çalmasın</source>
        <translation>No bells today</translation>
    </message>
    <message>
        <source>Bugünü bir günlük tatil yapar</source>
        <translation>Makes today a one-day holiday</translation>
    </message>
    <message>
        <source>Bugün zil çalsın</source>
        <translation>Ring the bells today</translation>
    </message>
    <message>
        <source>Bugünün tatilini kaldırır</source>
        <translation>Removes today&apos;s holiday</translation>
    </message>
    <message>
        <source>Örnek Okul Günü Ekle</source>
        <translation>Add Sample School Day</translation>
    </message>
    <message>
        <source>Boş çizelgeye Pazartesi–Cuma örnek bir okul günü ekler</source>
        <translation>Adds a sample school day, Monday–Friday, to an empty schedule</translation>
    </message>
    <message>
        <source>Ses Ayarları…</source>
        <translation>Sound Settings…</translation>
    </message>
    <message>
        <source>Zil sesinin düzeyi ve ses çıkışı</source>
        <translation>The bells&apos; volume and sound output</translation>
    </message>
    <message>
        <source>Oturum açılınca başlat</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>Belvane oturum açılınca bildirim alanında başlar</source>
        <translation>Belvane starts in the notification area when you log in</translation>
    </message>
    <message>
        <source>Tel: </source>
        <translation>Phone: </translation>
    </message>
    <message>
        <source>Zil çizelgesi boş. Örnek bir okul günü (Pazartesi–Cuma) zil programına eklensin mi?</source>
        <translation>The bell schedule is empty. Add a sample school day (Monday–Friday) to the schedule?</translation>
    </message>
    <message>
        <source>&amp;Duraklat</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Etkinleştir</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Çizelgeyi Dışa Aktar…</source>
        <translation>Export Schedule…</translation>
    </message>
    <message>
        <source>Haftayı, tatilleri ve zil sürelerini bir okul çizelgesi dosyasına yazar</source>
        <translation>Writes the week, the holidays and the bell durations into a school schedule file</translation>
    </message>
    <message>
        <source>Çizelgeyi İçe Aktar…</source>
        <translation>Import Schedule…</translation>
    </message>
    <message>
        <source>Çizelgeyi bir okul çizelgesi dosyasındakiyle değiştirir</source>
        <translation>Replaces the schedule with the one in a school schedule file</translation>
    </message>
    <message>
        <source>&amp;Araçlar</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Belvane oturum açılınca bu klasörle bildirim alanında başlar: %1</source>
        <translation>Belvane starts in the notification area on this folder when the session opens: %1</translation>
    </message>
    <message>
        <source>Çizelgeyi Yayınla…</source>
        <translation>Publish Schedule…</translation>
    </message>
    <message>
        <source>Çizelgeyi okulun anahtarıyla imzalayıp diğer bilgisayarların izleyeceği klasöre yazar</source>
        <translation>Signs the schedule with the school&apos;s key and writes it to the folder the other computers follow</translation>
    </message>
    <message>
        <source>Okul Çizelgesi…</source>
        <translation>School Schedule…</translation>
    </message>
    <message>
        <source>Okulun yayınladığı çizelgeyi izler</source>
        <translation>Follows the schedule the school publishes</translation>
    </message>
    <message>
        <source>Çizelgeyi okul belirler: %1</source>
        <translation>The school sets the schedule: %1</translation>
    </message>
    <message>
        <source>Hafta, tatiller ve zil süreleri okulun yayınladığı çizelgeden gelir: %1</source>
        <translation>The week, the holidays and the bell durations come from the schedule the school publishes: %1</translation>
    </message>
    <message>
        <source>Gün Planları…</source>
        <translation>Day Plans…</translation>
    </message>
    <message>
        <source>Sınav, kısa gün gibi günlerin zil planlarını düzenler</source>
        <translation>Edits the bell plans of days such as exam days or short days</translation>
    </message>
    <message>
        <source>Özel Günler…</source>
        <translation>Special Days…</translation>
    </message>
    <message>
        <source>Hangi tarihlerde hangi planın zillerinin çalacağını düzenler</source>
        <translation>Edits which plan&apos;s bells ring on which dates</translation>
    </message>
    <message>
        <source>Resmî Tatiller…</source>
        <translation>Public Holidays…</translation>
    </message>
    <message>
        <source>Bir öğretim yılının resmî tatillerini ve yarım günlerini önizleyip ekler</source>
        <translation>Previews and adds the public holidays and half days of a school year</translation>
    </message>
    <message>
        <source>Öğretim Yılı…</source>
        <translation>School Year…</translation>
    </message>
    <message>
        <source>Öğretim yılının her gününü ne olduğuna göre renkli gösterir</source>
        <translation>Shows every day of the school year coloured by what it is</translation>
    </message>
    <message>
        <source>İlçe Takvimi…</source>
        <translation>District Calendar…</translation>
    </message>
    <message>
        <source>İlçenin yayınladığı takvimin adresini ve açık anahtarını ayarlar</source>
        <translation>Sets the address and public key of the calendar the district publishes</translation>
    </message>
    <message>
        <source>Takvim Yayınla…</source>
        <translation>Publish Calendar…</translation>
    </message>
    <message>
        <source>Tatilleri ve yarım günleri ilçenin anahtarıyla imzalayıp okulların izleyeceği bir ilçe takvimi olarak yazar</source>
        <translation>Signs the holidays and half days with the district&apos;s key and writes them as a district calendar for the schools to follow</translation>
    </message>
    <message>
        <source>Okul PC&apos;leri…</source>
        <translation>School PCs…</translation>
    </message>
    <message>
        <source>Okulun zil bilgisayarlarının çizelgeyi alıp almadığını, zillerini ve seslerini gösterir</source>
        <translation>Shows whether the school&apos;s bell computers took the schedule, their bells and their sound</translation>
    </message>
    <message>
        <source>Teneffüs Müziği…</source>
        <translation>Break Music…</translation>
    </message>
    <message>
        <source>Teneffüslerde çalan müziğin klasörü, ses düzeyi ve zamanları</source>
        <translation>The folder, volume and times of the music played in the breaks</translation>
    </message>
    <message>
        <source>Anons…</source>
        <translation>Announcement…</translation>
    </message>
    <message>
        <source>Bir metni seslendirir, bir kaydı ya da dosyayı çalar, mikrofondan anons kaydeder</source>
        <translation>Speaks a text, plays a recording or a file, records an announcement from the microphone</translation>
    </message>
</context>
<context>
    <name>bell::AheadCheck</name>
    <message>
        <source>sistemde ses çıkışı yok</source>
        <translation>the system has no sound output</translation>
    </message>
    <message>
        <source>seçilen ses çıkışı takılı değil</source>
        <translation>the chosen sound output is not plugged in</translation>
    </message>
    <message>
        <source>%1. zilin dosyası seçilmemiş</source>
        <translation>no file is chosen for bell %1</translation>
    </message>
    <message>
        <source>%1. zilin dosyası yok</source>
        <translation>bell %1&apos;s file does not exist</translation>
    </message>
    <message>
        <source>%1. zilin dosyası okunamıyor</source>
        <translation>bell %1&apos;s file cannot be read</translation>
    </message>
</context>
<context>
    <name>bell::AnnouncementPlayer</name>
    <message>
        <source>%1 saniye sonra elle durduruldu.</source>
        <translation>Stopped by hand after %1 seconds.</translation>
    </message>
    <message>
        <source>Daha öncelikli bir ses (zil, tören ya da tatbikat) başladığı için yarıda kesildi.</source>
        <translation>Cut off because a sound that goes first (a bell, a ceremony or a drill) started.</translation>
    </message>
    <message>
        <source>Okunacak bir metin yazınız.</source>
        <translation>Type a text to read.</translation>
    </message>
    <message>
        <source>Anons yapılamıyor: ses çıkışı yok.</source>
        <translation>No announcement can be made: there is no sound output.</translation>
    </message>
    <message>
        <source>Metin sese çevriliyor…</source>
        <translation>Turning the text into speech…</translation>
    </message>
    <message>
        <source>Ses dosyası bulunamadı: %1</source>
        <translation>Sound file not found: %1</translation>
    </message>
    <message>
        <source>Çalan sesin bitmesi bekleniyor…</source>
        <translation>Waiting for the sound playing to end…</translation>
    </message>
    <message>
        <source>Anons okunuyor…</source>
        <translation>Reading the announcement…</translation>
    </message>
    <message>
        <source>Anons okundu.</source>
        <translation>The announcement was read.</translation>
    </message>
</context>
<context>
    <name>bell::AnnouncementWindow</name>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Çalınacak Anons Dosyasını Seçiniz</source>
        <translation>Choose the Announcement File to Play</translation>
    </message>
    <message>
        <source>Ses dosyaları (*.wav *.ogg *.mp3 *.flac *.opus);;Tüm dosyalar (*)</source>
        <translation>Sound files (*.wav *.ogg *.mp3 *.flac *.opus);;All files (*)</translation>
    </message>
    <message>
        <source>Kaydı &amp;Bitir</source>
        <translation>&amp;End Recording</translation>
    </message>
    <message>
        <source>Kaydediliyor… (en çok %1 dakika)</source>
        <translation>Recording… (at most %1 minutes)</translation>
    </message>
    <message>
        <source>&amp;Kaydet</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>Kayıt saklandı: %1</source>
        <translation>Recording kept: %1</translation>
    </message>
</context>
<context>
    <name>bell::AudioSettingsDialog</name>
    <message>
        <source>Tamam</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Varsayılan çıkış</source>
        <translation>Default output</translation>
    </message>
    <message>
        <source>Seçilen çıkış (şu an bağlı değil)</source>
        <translation>Chosen output (not connected now)</translation>
    </message>
    <message>
        <source>%%1</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>bell::AudioSettingsStore</name>
    <message>
        <source>Ses ayarları okunamadı: %1</source>
        <translation>The sound settings could not be read: %1</translation>
    </message>
    <message>
        <source>Ses ayarları kaydedilemedi: %1</source>
        <translation>The sound settings could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>bell::AutostartEntry</name>
    <message>
        <source>Oturum açılışında başlatma ayarlanamadı: %1
%2</source>
        <translation>Starting at login could not be set up: %1
%2</translation>
    </message>
    <message>
        <source>Klasör oluşturulamadı.</source>
        <translation>The folder could not be created.</translation>
    </message>
    <message>
        <source>Oturum açılışında başlatma kaldırılamadı: %1
%2</source>
        <translation>Starting at login could not be removed: %1
%2</translation>
    </message>
    <message>
        <source>Belvane (%1)</source>
        <translation>Belvane (%1)</translation>
    </message>
    <message>
        <source>Okul zilini oturum açılınca bildirim alanında başlatır: %1</source>
        <translation>Starts the school bell in the notification area when the session opens: %1</translation>
    </message>
    <message>
        <source>Eski başlatma kaydı silinemedi: %1</source>
        <translation>The older start entry could not be deleted: %1</translation>
    </message>
</context>
<context>
    <name>bell::BellDatabase</name>
    <message>
        <source>Veritabanı açılamadı: %1
%2</source>
        <translation>The database could not be opened: %1
%2</translation>
    </message>
    <message>
        <source>Veritabanı açık değil.</source>
        <translation>The database is not open.</translation>
    </message>
    <message>
        <source>%1 içindeki SAATLER tablosunda SAATIND dizini (GUN, SAAT) yok; veritabanında hiçbir şey değiştirilmedi.</source>
        <translation>The SAATLER table in %1 has no SAATIND index (GUN, SAAT); nothing in the database was changed.</translation>
    </message>
    <message>
        <source>Tablolar oluşturulamadı: %1</source>
        <translation>The tables could not be created: %1</translation>
    </message>
    <message>
        <source>%1 tablosu okunamadı: %2</source>
        <translation>The %1 table could not be read: %2</translation>
    </message>
    <message>
        <source>%1 içinde %2 adında tablo olmayan bir nesne var; veritabanında hiçbir şey değiştirilmedi.</source>
        <translation>%1 holds an object named %2 that is not a table; nothing in the database was changed.</translation>
    </message>
    <message>
        <source>%1 içindeki %2 tablosunun sütunları bu programın beklediğinden farklı; veritabanında hiçbir şey değiştirilmedi.
Beklenen: %3
Bulunan: %4</source>
        <translation>The columns of the %2 table in %1 differ from what this program expects; nothing in the database was changed.
Expected: %3
Found: %4</translation>
    </message>
    <message>
        <source>SAATLER tablosu okunamadı: %1</source>
        <translation>The SAATLER table could not be read: %1</translation>
    </message>
</context>
<context>
    <name>bell::BellPlayer</name>
    <message>
        <source>Seçilen ses çıkışı bulunamadı; zil varsayılan ses çıkışında çaldı.</source>
        <translation>The chosen sound output was not found; the bell rang on the default sound output.</translation>
    </message>
    <message>
        <source>Ses düzeyi 0 olduğu için zil duyulmadı.</source>
        <translation>The volume is 0, so the bell was not heard.</translation>
    </message>
    <message>
        <source>Tatbikat sürüyordu; zil çalınmadı.</source>
        <translation>A drill was sounding; the bell was not played.</translation>
    </message>
    <message>
        <source>Zil dosyası seçilmemiş</source>
        <translation>No bell file has been chosen</translation>
    </message>
</context>
<context>
    <name>bell::BellSession</name>
    <message>
        <source>Ses ayarları okunamadı: ayar tablosu açık değil.</source>
        <translation>The sound settings could not be read: the settings table is not open.</translation>
    </message>
    <message>
        <source>Ses ayarları kaydedilemedi: ayar tablosu açık değil.</source>
        <translation>The sound settings could not be saved: the settings table is not open.</translation>
    </message>
    <message>
        <source>Tatiller tablosu açık değil.</source>
        <translation>The holidays table is not open.</translation>
    </message>
    <message>
        <source>Bu belvane.db eski bir sürümden kalma ve yeni tablolar eklenemedi; ziller çizelgeye göre çalıyor, ama zil geçmişi, tatiller, gün planları ve ses ayarları kapalı.
%1</source>
        <translation>This belvane.db comes from an older version and the new tables could not be added; the bells ring by the schedule, but the ring history, holidays, day plans and sound settings are off.
%1</translation>
    </message>
    <message>
        <source>Müzik ayarları okunamadı: ayar tablosu açık değil.</source>
        <translation>The music settings could not be read: the settings table is not open.</translation>
    </message>
    <message>
        <source>Müzik ayarları kaydedilemedi: ayar tablosu açık değil.</source>
        <translation>The music settings could not be saved: the settings table is not open.</translation>
    </message>
    <message>
        <source>Müzik zamanları hesaplanamadı: zil çizelgesi açık değil.</source>
        <translation>The music times could not be worked out: the bell schedule is not open.</translation>
    </message>
</context>
<context>
    <name>bell::BreakMusic</name>
    <message>
        <source>Teneffüs müziği çalınamadı: %1</source>
        <translation>Break music could not be played: %1</translation>
    </message>
</context>
<context>
    <name>bell::CalendarEntries</name>
    <message>
        <source>&quot;%1&quot; içindeki %2. kayıt</source>
        <translation>entry %2 of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; alanı: bir dizi olmalı.</source>
        <translation>the &quot;%1&quot; field: must be a list.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; YYYY-AA-GG biçiminde bir tarih olmalı (örneğin &quot;2027-01-01&quot;).</source>
        <translation>%1: &quot;%2&quot; must be a date in the form YYYY-MM-DD (for example &quot;2027-01-01&quot;).</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; bir metin olmalı.</source>
        <translation>%1: &quot;%2&quot; must be a text.</translation>
    </message>
    <message>
        <source>%1: bir nesne olmalı.</source>
        <translation>%1: must be an object.</translation>
    </message>
    <message>
        <source>%1: &quot;bitis&quot; &quot;baslangic&quot; tarihinden önce olamaz.</source>
        <translation>%1: &quot;bitis&quot; cannot be before &quot;baslangic&quot;.</translation>
    </message>
    <message>
        <source>%1: &quot;saat&quot; SS:DD:SS biçiminde bir saat olmalı (örneğin &quot;13:00:00&quot;).</source>
        <translation>%1: &quot;saat&quot; must be a time in the form HH:MM:SS (for example &quot;13:00:00&quot;).</translation>
    </message>
    <message>
        <source>%1: %2 için ikinci bir yarım gün var.</source>
        <translation>%1: there is a second half day for %2.</translation>
    </message>
    <message>
        <source>%1: &quot;ad&quot; boş olmayan bir metin olmalı.</source>
        <translation>%1: &quot;ad&quot; must be a text that is not empty.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; adında ikinci bir olay var.</source>
        <translation>%1: there is a second event named &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: &quot;tur&quot; TOREN, TATBIKAT ya da ANONS olmalı.</source>
        <translation>%1: &quot;tur&quot; must be TOREN, TATBIKAT or ANONS.</translation>
    </message>
    <message>
        <source>bir { ile açılan nesne } ile kapatılmamış</source>
        <translation>an object opened with { is not closed with }</translation>
    </message>
    <message>
        <source>bir adın ardından : eksik</source>
        <translation>a : is missing after a name</translation>
    </message>
    <message>
        <source>bir [ ile açılan liste ] ile kapatılmamış</source>
        <translation>a list opened with [ is not closed with ]</translation>
    </message>
    <message>
        <source>iki değerin arasında , eksik</source>
        <translation>a , is missing between two values</translation>
    </message>
    <message>
        <source>burada geçerli bir değer bekleniyordu; metin tırnak içinde yazılır</source>
        <translation>a valid value was expected here; text is written in quotes</translation>
    </message>
    <message>
        <source>metinde geçersiz bir \ dizisi</source>
        <translation>an invalid \ sequence in a text</translation>
    </message>
    <message>
        <source>metin UTF-8 değil</source>
        <translation>the text is not UTF-8</translation>
    </message>
    <message>
        <source>bir metnin kapanış tırnağı eksik</source>
        <translation>a text is missing its closing quote</translation>
    </message>
    <message>
        <source>bir JSON nesnesi bekleniyordu</source>
        <translation>a JSON object was expected</translation>
    </message>
    <message>
        <source>iç içe çok fazla nesne ya da liste</source>
        <translation>too many nested objects or lists</translation>
    </message>
    <message>
        <source>dosya çok büyük</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>nesnenin kapanışından sonra fazladan yazı var</source>
        <translation>there is more text after the object&apos;s end</translation>
    </message>
    <message>
        <source>okunamayan bir yer</source>
        <translation>an unreadable part</translation>
    </message>
</context>
<context>
    <name>bell::ClipRecorder</name>
    <message>
        <source>Bir kayıt zaten sürüyor.</source>
        <translation>A recording is already going on.</translation>
    </message>
    <message>
        <source>Mikrofon bulunamadı: bilgisayarda bir ses girişi yok.</source>
        <translation>No microphone found: this computer has no sound input.</translation>
    </message>
    <message>
        <source>Kayıt klasörü oluşturulamadı: %1</source>
        <translation>The recordings folder could not be created: %1</translation>
    </message>
    <message>
        <source>Kayıt dosyası yazılamadı: %1</source>
        <translation>The recording could not be written: %1</translation>
    </message>
    <message>
        <source>Mikrofon açılamadı.</source>
        <translation>The microphone could not be opened.</translation>
    </message>
    <message>
        <source>Kayıt dosyası yazılamadı: disk dolu olabilir.</source>
        <translation>The recording could not be written: the disk may be full.</translation>
    </message>
    <message>
        <source>Mikrofondan ses gelmedi; kayıt boş.</source>
        <translation>No sound came from the microphone; the recording is empty.</translation>
    </message>
</context>
<context>
    <name>bell::CommandLine</name>
    <message>
        <source>Haftalık zil çizelgesine göre okul zilini çalar.</source>
        <translation>Rings the school bell from a weekly bell schedule.</translation>
    </message>
    <message>
        <source>Zil çizelgesinin (belvane.db) tutulduğu klasör; yoksa oluşturulur. Verilmezse çalışma klasörü kullanılır.</source>
        <translation>The folder that holds the bell schedule (belvane.db); created if missing. Without it, the working folder is used.</translation>
    </message>
    <message>
        <source>klasör</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Pencereyi göstermeden bildirim alanında başlar.</source>
        <translation>Starts in the notification area without showing the window.</translation>
    </message>
    <message>
        <source>Beklenmeyen argüman: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>--%1 seçeneğinin değeri boş olamaz.</source>
        <translation>The value of option --%1 cannot be empty.</translation>
    </message>
    <message>
        <source>Zil çizelgesini (hafta, tatiller, zil süreleri) bir okul çizelgesi dosyasına yazar ve çıkar.</source>
        <translation>Writes the bell schedule (week, holidays, bell durations) into a school schedule file and exits.</translation>
    </message>
    <message>
        <source>dosya</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Zil çizelgesini bir okul çizelgesi dosyasındakiyle değiştirir, neyin değiştiğini yazar ve çıkar.</source>
        <translation>Replaces the bell schedule with the one in a school schedule file, prints what changed and exits.</translation>
    </message>
    <message>
        <source>--%1 ve --%2 birlikte kullanılamaz.</source>
        <translation>--%1 and --%2 cannot be used together.</translation>
    </message>
    <message>
        <source>--%1 ile: dosyada hiç zil saati yoksa haftanın bütün zil saatlerini silmeyi onaylar.</source>
        <translation>With --%1: agrees to removing every bell of the week when the file has no bells.</translation>
    </message>
    <message>
        <source>--%1 yalnız --%2 ile kullanılır.</source>
        <translation>--%1 is used only with --%2.</translation>
    </message>
    <message>
        <source>Tatilleri ve yarım günleri ilçenin anahtarıyla imzalı bir ilçe takvimi dosyasına yazar ve çıkar; anahtar yoksa --%1 ile yapılır.</source>
        <translation>Writes the holidays and half days into a district calendar file signed with the district&apos;s key, and exits; without a key, --%1 makes one.</translation>
    </message>
</context>
<context>
    <name>bell::DataFolder</name>
    <message>
        <source>Veri klasörü oluşturulamadı ya da açılamadı:
%1</source>
        <translation>The data folder could not be created or opened:
%1</translation>
    </message>
</context>
<context>
    <name>bell::DayCalendar</name>
    <message>
        <source>İlçe: %1</source>
        <translation>District: %1</translation>
    </message>
    <message>
        <source>İlçe: %1 (%2)</source>
        <translation>District: %1 (%2)</translation>
    </message>
    <message>
        <source>İlçe yarım günü: saat %1 ve sonrasında zil yok</source>
        <translation>District half day: no bells at or after %1</translation>
    </message>
    <message>
        <source>Yarım gün: saat %1 ve sonrasında zil yok</source>
        <translation>Half day: no bells at or after %1</translation>
    </message>
    <message>
        <source>İlçe yarım günü: saat %1 ve sonrasında zil yok (%2)</source>
        <translation>District half day: no bells at or after %1 (%2)</translation>
    </message>
    <message>
        <source>Yarım gün: saat %1 ve sonrasında zil yok (%2)</source>
        <translation>Half day: no bells at or after %1 (%2)</translation>
    </message>
</context>
<context>
    <name>bell::DayOverview</name>
    <message>
        <source>Okul günü</source>
        <translation>School day</translation>
    </message>
    <message>
        <source>Zil yok</source>
        <translation>No bells</translation>
    </message>
    <message>
        <source>Özel gün: %1</source>
        <translation>Special day: %1</translation>
    </message>
    <message>
        <source>Tatil: %1</source>
        <translation>Holiday: %1</translation>
    </message>
</context>
<context>
    <name>bell::DayPlanStore</name>
    <message>
        <source>Gün planları okunamadı: %1</source>
        <translation>The day plans could not be read: %1</translation>
    </message>
    <message>
        <source>Planın adını yazınız.</source>
        <translation>Enter the plan&apos;s name.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; adında bir plan zaten var; başka bir ad yazınız.</source>
        <translation>A plan named &quot;%1&quot; already exists; enter another name.</translation>
    </message>
    <message>
        <source>Plan eklenemedi: %1</source>
        <translation>The plan could not be added: %1</translation>
    </message>
    <message>
        <source>Planın adı değiştirilemedi: %1</source>
        <translation>The plan could not be renamed: %1</translation>
    </message>
    <message>
        <source>Plan silinemedi: %1</source>
        <translation>The plan could not be deleted: %1</translation>
    </message>
    <message>
        <source>Günün zilleri plana kopyalanamadı: %1</source>
        <translation>The day&apos;s bells could not be copied into the plan: %1</translation>
    </message>
    <message>
        <source>Zilin saatini ve 1 ile 3 arasında çeşidini giriniz.</source>
        <translation>Enter the bell&apos;s time and a type from 1 to 3.</translation>
    </message>
    <message>
        <source>Zil plana eklenemedi: %1</source>
        <translation>The bell could not be added to the plan: %1</translation>
    </message>
    <message>
        <source>Özel günler okunamadı: %1</source>
        <translation>The special days could not be read: %1</translation>
    </message>
    <message>
        <source>Özel günün başlangıç ve bitiş tarihini giriniz.</source>
        <translation>Enter the special day&apos;s start and end date.</translation>
    </message>
    <message>
        <source>Özel günün bitiş tarihi başlangıç tarihinden önce olamaz.</source>
        <translation>The special day&apos;s end date cannot be before its start date.</translation>
    </message>
    <message>
        <source>Özel gün için bir gün planı seçiniz.</source>
        <translation>Choose a day plan for the special day.</translation>
    </message>
    <message>
        <source>Bu tarihler %1 özel günüyle çakışıyor (%2 planı); bir gün yalnız bir plana göre çalar.</source>
        <translation>These dates overlap the special day %1 (plan %2); a day rings by one plan only.</translation>
    </message>
    <message>
        <source>Özel gün eklenemedi: %1</source>
        <translation>The special day could not be added: %1</translation>
    </message>
    <message>
        <source>Özel gün silinemedi: %1</source>
        <translation>The special day could not be deleted: %1</translation>
    </message>
</context>
<context>
    <name>bell::DayPlansWindow</name>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&quot;%1&quot; planı zilleriyle birlikte silinsin mi?</source>
        <translation>Delete the plan &quot;%1&quot; with its bells?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; planını şu özel günler kullanıyor:
%2

Plan, zilleri ve bu özel günler silinsin mi? Bu günlerde haftanın gününün zilleri çalar.</source>
        <translation>The plan &quot;%1&quot; is used by these special days:
%2

Delete the plan, its bells and these special days? On these days the weekday&apos;s bells will ring.</translation>
    </message>
    <message>
        <source>Planın zilleri %1 gününün zilleriyle değiştirilsin mi?</source>
        <translation>Replace the plan&apos;s bells with the bells of %1?</translation>
    </message>
</context>
<context>
    <name>bell::DeskMediaDevice</name>
    <message>
        <source>Zil dosyası seçilmemiş</source>
        <translation>No bell file has been chosen</translation>
    </message>
    <message>
        <source>Zil dosyası bulunamadı: %1</source>
        <translation>Bell file not found: %1</translation>
    </message>
    <message>
        <source>Zil dosyası açılamadı: %1
%2</source>
        <translation>The bell file could not be opened: %1
%2</translation>
    </message>
</context>
<context>
    <name>bell::DistrictCalendarCommands</name>
    <message>
        <source>Takvim Yayınla</source>
        <translation>Publish Calendar</translation>
    </message>
    <message>
        <source>İlçe takvimi (*.json);;Tüm dosyalar (*)</source>
        <translation>District calendar (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>İlçe takvimi yayınlandı: %1 (revizyon %2). İmzası: %1.minisig

Okulların gireceği açık anahtar:
%3</source>
        <translation>The district calendar was published: %1 (revision %2). Its signature: %1.minisig

The public key the schools enter:
%3</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı bu bilgisayarda yok: %1

Yeni bir anahtar yapılırsa ilçeyi izleyen okullar, bu yeni açık anahtar onlara girilinceye dek yayınlanan takvimi reddeder. Daha önce yayınladıysanız eski anahtar dosyasını bu klasöre geri koyunuz.

Yeni açık anahtar:
%2

Yeni anahtar yapılsın mı?</source>
        <translation>The district&apos;s signing key is not on this computer: %1

If a new key is made, the schools that follow the district refuse the calendar published until they are given this new public key. If you published before, put the old key file back into this folder.

New public key:
%2

Make a new key?</translation>
    </message>
</context>
<context>
    <name>bell::DistrictCalendarFile</name>
    <message>
        <source>İlçe takvimi kullanılamaz: %1</source>
        <translation>The district calendar cannot be used: %1</translation>
    </message>
    <message>
        <source>dosya %1 bayttan büyük.</source>
        <translation>the file is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>%1. satırda JSON hatası (%2).</source>
        <translation>JSON error on line %1 (%2).</translation>
    </message>
    <message>
        <source>dosya bir JSON nesnesi değil.</source>
        <translation>the file is not a JSON object.</translation>
    </message>
    <message>
        <source>bu bir Belvane takvim dosyası değil (&quot;bicim&quot; alanı &quot;%1&quot; olmalı).</source>
        <translation>this is not a Belvane calendar file (the &quot;bicim&quot; field must be &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>&quot;bicim_surumu&quot; bir pozitif tam sayı olmalı.</source>
        <translation>&quot;bicim_surumu&quot; must be a positive whole number.</translation>
    </message>
    <message>
        <source>dosya daha yeni bir biçimde (sürüm %1); bu Belvane en çok %2. sürümü okuyabilir. Belvane&apos;yi güncelleyiniz.</source>
        <translation>the file is in a newer format (version %1); this Belvane reads up to version %2. Please update Belvane.</translation>
    </message>
    <message>
        <source>&quot;revizyon&quot; bir pozitif tam sayı olmalı.</source>
        <translation>&quot;revizyon&quot; must be a positive whole number.</translation>
    </message>
    <message>
        <source>&quot;yayinci&quot; bir metin olmalı.</source>
        <translation>&quot;yayinci&quot; must be a text.</translation>
    </message>
</context>
<context>
    <name>bell::DistrictCalendarSource</name>
    <message>
        <source>İlçe takvimi</source>
        <translation>The district calendar</translation>
    </message>
    <message>
        <source>İlçe takviminin</source>
        <translation>The district calendar&apos;s</translation>
    </message>
    <message>
        <source>İlçe sunucusuna</source>
        <translation>The district server</translation>
    </message>
    <message>
        <source>ilçe sunucusundan</source>
        <translation>the district server&apos;s</translation>
    </message>
    <message>
        <source>%1 tatil, %2 yarım gün, %3 olay.</source>
        <translation>%1 holiday(s), %2 half day(s), %3 event(s).</translation>
    </message>
    <message>
        <source>İlçe takviminin %1 revizyonu alındı.</source>
        <translation>Revision %1 of the district calendar was taken.</translation>
    </message>
</context>
<context>
    <name>bell::DistrictEvents</name>
    <message>
        <source>İlçe takvimindeki %1 etkinliği: %2</source>
        <translation>The district calendar&apos;s event %1: %2</translation>
    </message>
</context>
<context>
    <name>bell::DrillConfirmDialog</name>
    <message>
        <source>Tatbikatı Başlat</source>
        <translation>Start the Drill</translation>
    </message>
    <message>
        <source>%1 şimdi başlatılacak: alarm çalar ve bina boşaltılır.
Başlatmak için aşağıya &quot;%2&quot; yazınız.</source>
        <translation>%1 will start now: the alarm sounds and the building is evacuated.
To start it, type &quot;%2&quot; below.</translation>
    </message>
    <message>
        <source>&amp;Başlat</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>tatbikat</source>
        <translation>drill</translation>
    </message>
</context>
<context>
    <name>bell::EventCommands</name>
    <message>
        <source>Etkinlikler…</source>
        <translation>Events…</translation>
    </message>
    <message>
        <source>Törenleri, tatbikatları ve anonsları, adımlarını ve zamanlarını düzenler</source>
        <translation>Edits the ceremonies, drills and announcements, their steps and their times</translation>
    </message>
    <message>
        <source>&amp;Tören</source>
        <translation>&amp;Ceremony</translation>
    </message>
    <message>
        <source>Tat&amp;bikat</source>
        <translation>&amp;Drill</translation>
    </message>
    <message>
        <source>Etkinliği &amp;Durdur</source>
        <translation>&amp;Stop the Event</translation>
    </message>
    <message>
        <source>Etkinlikler şimdi başlatılamaz: etkinlikleri çalan bölüm çalışmıyor.</source>
        <translation>Events cannot be started now: the part that plays events is not running.</translation>
    </message>
    <message>
        <source>Önce çalan etkinliği durdurunuz: %1</source>
        <translation>Stop the event that is playing first: %1</translation>
    </message>
    <message>
        <source>Durdurur: %1</source>
        <translation>Stops: %1</translation>
    </message>
    <message>
        <source>Çalan bir tören ya da tatbikat yok.</source>
        <translation>No ceremony or drill is playing.</translation>
    </message>
    <message>
        <source>(tatbikat yok)</source>
        <translation>(no drills)</translation>
    </message>
    <message>
        <source>(tören yok)</source>
        <translation>(no ceremonies)</translation>
    </message>
    <message>
        <source>Elle yalnız bir tören ya da tatbikat başlatılabilir.</source>
        <translation>Only a ceremony or a drill can be started by hand.</translation>
    </message>
</context>
<context>
    <name>bell::EventRunner</name>
    <message>
        <source>Etkinlikler okunamıyor: zil programının dosyası açık değil.</source>
        <translation>The events cannot be read: the bell program&apos;s file is not open.</translation>
    </message>
    <message>
        <source>Etkinlik bulunamadı.</source>
        <translation>The event was not found.</translation>
    </message>
    <message>
        <source>Elle yalnızca bir tören ya da tatbikat başlatılabilir.</source>
        <translation>Only a ceremony or a drill can be started by hand.</translation>
    </message>
    <message>
        <source>elle başlatıldı</source>
        <translation>started by hand</translation>
    </message>
    <message>
        <source>%1 sn sonra elle durduruldu</source>
        <translation>stopped by hand after %1 s</translation>
    </message>
    <message>
        <source>%1 sn sonra daha öncelikli bir ses nedeniyle kesildi</source>
        <translation>cut after %1 s by a sound of higher priority</translation>
    </message>
    <message>
        <source>ses çıkışı yok</source>
        <translation>no audio output</translation>
    </message>
</context>
<context>
    <name>bell::EventSound</name>
    <message>
        <source>%1 etkinliği çalınamaz: &quot;%2&quot; bilinen bir tür değil.</source>
        <translation>The event %1 cannot play: &quot;%2&quot; is not a known kind.</translation>
    </message>
    <message>
        <source>%1 etkinliği çalınamaz: %2</source>
        <translation>The event %1 cannot play: %2</translation>
    </message>
    <message>
        <source>%1 etkinliği çalınamaz: %2. adım için bir ses dosyası seçilmemiş.</source>
        <translation>The event %1 cannot play: no sound file has been chosen for step %2.</translation>
    </message>
    <message>
        <source>%1 etkinliği çalınamaz: %2. adımın metni sese çevrilmemiş.</source>
        <translation>Event %1 cannot be played: the text of step %2 has not been rendered to speech.</translation>
    </message>
</context>
<context>
    <name>bell::EventSteps</name>
    <message>
        <source>Adımlar bir dizi olmalı.</source>
        <translation>The steps must be an array.</translation>
    </message>
    <message>
        <source>Bir etkinlikte en çok %1 adım olabilir; bunda %2 adım var.</source>
        <translation>An event can have at most %1 steps; this one has %2.</translation>
    </message>
    <message>
        <source>%1. adım</source>
        <translation>step %1</translation>
    </message>
    <message>
        <source>%1: bir nesne olmalı.</source>
        <translation>%1: must be an object.</translation>
    </message>
    <message>
        <source>%1: &quot;dosya&quot;, &quot;ton&quot;, &quot;sessizlik&quot; ya da &quot;metin&quot; alanlarından tam olarak biri olmalı.</source>
        <translation>%1: must have exactly one of the fields &quot;dosya&quot;, &quot;ton&quot;, &quot;sessizlik&quot; or &quot;metin&quot;.</translation>
    </message>
    <message>
        <source>%1: &quot;dosya&quot; bir metin olmalı.</source>
        <translation>%1: &quot;dosya&quot; must be a text.</translation>
    </message>
    <message>
        <source>%1: &quot;dosya&quot; klasör adı içermeyen bir dosya adı olmalı.</source>
        <translation>%1: &quot;dosya&quot; must be a file name without a folder.</translation>
    </message>
    <message>
        <source>%1: &quot;sha256&quot; dosyanın SHA-256 özeti olmalı (64 küçük onaltılık rakam).</source>
        <translation>%1: &quot;sha256&quot; must be the file&apos;s SHA-256 digest (64 lower-case hexadecimal digits).</translation>
    </message>
    <message>
        <source>%1: &quot;sure&quot; 1 ile %2 arasında bir tam sayı (saniye) olmalı.</source>
        <translation>%1: &quot;sure&quot; must be a whole number of seconds from 1 to %2.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; bilinen bir sinyal değil; sinyaller: %3.</source>
        <translation>%1: &quot;%2&quot; is not a known signal; the signals are: %3.</translation>
    </message>
    <message>
        <source>%1: &quot;sessizlik&quot; 1 ile %2 arasında bir tam sayı (saniye) olmalı.</source>
        <translation>%1: &quot;sessizlik&quot; must be a whole number of seconds from 1 to %2.</translation>
    </message>
    <message>
        <source>%1: &quot;metin&quot; boş olmayan bir metin olmalı.</source>
        <translation>%1: &quot;metin&quot; must be a text that is not empty.</translation>
    </message>
    <message>
        <source>Adımlar okunamadı: ADIMLAR bir JSON dizisi değil.</source>
        <translation>The steps could not be read: ADIMLAR is not a JSON array.</translation>
    </message>
    <message>
        <source>Etkinliğin en az bir adımı olmalı.</source>
        <translation>An event must have at least one step.</translation>
    </message>
    <message>
        <source>%1. adım: &quot;%2&quot; bilinen bir sinyal değil; sinyaller: %3.</source>
        <translation>Step %1: &quot;%2&quot; is not a known signal; the signals are: %3.</translation>
    </message>
    <message>
        <source>%1. adım: süre 1 ile %2 saniye arasında olmalı.</source>
        <translation>Step %1: the length must be from 1 to %2 seconds.</translation>
    </message>
    <message>
        <source>Bir etkinlik en çok %1 dakika sürebilir; adımların süreleri toplam %2 saniye.</source>
        <translation>An event can last at most %1 minutes; its steps add up to %2 seconds.</translation>
    </message>
</context>
<context>
    <name>bell::EventStore</name>
    <message>
        <source>Etkinlikler okunamadı: %1</source>
        <translation>The events could not be read: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bilinen bir tür değil.</source>
        <translation>&quot;%1&quot; is not a known kind.</translation>
    </message>
    <message>
        <source>%1 etkinliği: %2</source>
        <translation>Event %1: %2</translation>
    </message>
    <message>
        <source>Etkinliklerin zamanları okunamadı: %1</source>
        <translation>The events&apos; times could not be read: %1</translation>
    </message>
    <message>
        <source>%1 etkinliğinin %2 numaralı zamanı: %3</source>
        <translation>Time number %2 of the event %1: %3</translation>
    </message>
    <message>
        <source>Etkinliğin bir adı olmalı.</source>
        <translation>The event must have a name.</translation>
    </message>
    <message>
        <source>Etkinliğin türü TOREN, TATBIKAT ya da ANONS olmalı.</source>
        <translation>The event&apos;s kind must be TOREN, TATBIKAT or ANONS.</translation>
    </message>
    <message>
        <source>%1 etkinliği kaydedilmedi: %2</source>
        <translation>The event %1 was not saved: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; adında başka bir etkinlik var.</source>
        <translation>Another event is named &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Etkinlik kaydedilemedi: %1</source>
        <translation>The event could not be saved: %1</translation>
    </message>
    <message>
        <source>Etkinlik silinemedi: %1</source>
        <translation>The event could not be deleted: %1</translation>
    </message>
    <message>
        <source>Etkinliğin zamanları kaydedilmedi: %1</source>
        <translation>The event&apos;s times were not saved: %1</translation>
    </message>
    <message>
        <source>Etkinliğin zamanları kaydedilemedi: %1</source>
        <translation>The event&apos;s times could not be saved: %1</translation>
    </message>
    <message>
        <source>Etkinliğin zamanları okunamadı: %1</source>
        <translation>The event&apos;s times could not be read: %1</translation>
    </message>
    <message>
        <source>Etkinlik bulunamadı.</source>
        <translation>The event was not found.</translation>
    </message>
    <message>
        <source>%1 etkinliğinin önerilen bir zamanı yok; zamanını siz giriniz.</source>
        <translation>The event %1 has no suggested time; please enter its time yourself.</translation>
    </message>
    <message>
        <source>Etkinliğin son çalma zamanı kaydedilemedi: %1</source>
        <translation>The event&apos;s last play could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>bell::EventTimes</name>
    <message>
        <source>Gün 1 (Pazartesi) ile 7 (Pazar) arasında olmalı.</source>
        <translation>The day must be from 1 (Monday) to 7 (Sunday).</translation>
    </message>
    <message>
        <source>Bir zaman ya bir haftanın gününe ya bir tarihe bağlıdır, ikisine birden değil.</source>
        <translation>A time belongs either to a day of the week or to a date, not to both.</translation>
    </message>
    <message>
        <source>Tarih YYYY-AA-GG (bir kez) ya da --AA-GG (her yıl) biçiminde olmalı: %1</source>
        <translation>The date must be written YYYY-MM-DD (once) or --MM-DD (every year): %1</translation>
    </message>
    <message>
        <source>Bir zamanın ya saati ya da göre olduğu zili (ILK_ZIL, SON_ZIL, HER_ZIL) olmalı.</source>
        <translation>A time must have either a time of day or the bell it goes by (ILK_ZIL, SON_ZIL, HER_ZIL).</translation>
    </message>
    <message>
        <source>Saat SS:DD:SS biçiminde olmalı.</source>
        <translation>The time must be written HH:MM:SS.</translation>
    </message>
    <message>
        <source>Saati verilen bir zamanın kayması ve zil tipi olmaz.</source>
        <translation>A time given as a time of day has no offset and no bell type.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bilinen bir zil değil; ILK_ZIL, SON_ZIL ya da HER_ZIL olmalı.</source>
        <translation>&quot;%1&quot; is not a known bell; it must be ILK_ZIL, SON_ZIL or HER_ZIL.</translation>
    </message>
    <message>
        <source>Kayma en çok %1 saniye olabilir.</source>
        <translation>The offset can be at most %1 seconds.</translation>
    </message>
    <message>
        <source>HER_ZIL için zil tipi 1 ile %1 arasında olmalı.</source>
        <translation>For HER_ZIL the bell type must be from 1 to %1.</translation>
    </message>
    <message>
        <source>HER_ZIL için kayma eksi olamaz: etkinlik zilden sonra çalar.</source>
        <translation>For HER_ZIL the offset cannot be negative: the event plays after the bell.</translation>
    </message>
    <message>
        <source>Zil tipi yalnız HER_ZIL ile verilir.</source>
        <translation>A bell type is given only with HER_ZIL.</translation>
    </message>
    <message>
        <source>&quot;zamanlar&quot; bir dizi olmalı.</source>
        <translation>&quot;zamanlar&quot; must be an array.</translation>
    </message>
    <message>
        <source>&quot;zamanlar&quot; içindeki %1. kayıt</source>
        <translation>entry %1 in &quot;zamanlar&quot;</translation>
    </message>
    <message>
        <source>%1: bir nesne olmalı.</source>
        <translation>%1: must be an object.</translation>
    </message>
    <message>
        <source>%1: &quot;gun&quot; 1 (Pazartesi) ile 7 (Pazar) arasında bir tam sayı olmalı.</source>
        <translation>%1: &quot;gun&quot; must be a whole number from 1 (Monday) to 7 (Sunday).</translation>
    </message>
    <message>
        <source>%1: &quot;tarih&quot; YYYY-AA-GG ya da --AA-GG biçiminde olmalı.</source>
        <translation>%1: &quot;tarih&quot; must be written YYYY-MM-DD or --MM-DD.</translation>
    </message>
    <message>
        <source>%1: &quot;saat&quot; SS:DD:SS biçiminde bir saat olmalı (örneğin &quot;09:05:00&quot;).</source>
        <translation>%1: &quot;saat&quot; must be a time written HH:MM:SS (for example &quot;09:05:00&quot;).</translation>
    </message>
    <message>
        <source>%1: &quot;kayma&quot; -%2 ile %2 arasında bir tam sayı (saniye) olmalı.</source>
        <translation>%1: &quot;kayma&quot; must be a whole number of seconds from -%2 to %2.</translation>
    </message>
    <message>
        <source>%1: &quot;tip&quot; 1 ile %2 arasında bir tam sayı olmalı.</source>
        <translation>%1: &quot;tip&quot; must be a whole number from 1 to %2.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>bell::EventWords</name>
    <message>
        <source>Ocak</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Şubat</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Mart</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Nisan</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mayıs</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Haziran</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Temmuz</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Ağustos</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Eylül</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Ekim</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Kasım</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Aralık</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Tören</source>
        <translation>Ceremony</translation>
    </message>
    <message>
        <source>Tatbikat</source>
        <translation>Drill</translation>
    </message>
    <message>
        <source>Anons</source>
        <translation>Announcement</translation>
    </message>
    <message>
        <source>%1 sa</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 dk</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 sn</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Her yıl %1</source>
        <translation>Every year on %1</translation>
    </message>
    <message>
        <source>Her gün</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>ilk zilde</source>
        <translation>at the first bell</translation>
    </message>
    <message>
        <source>ilk zilden %1 önce</source>
        <translation>%1 before the first bell</translation>
    </message>
    <message>
        <source>ilk zilden %1 sonra</source>
        <translation>%1 after the first bell</translation>
    </message>
    <message>
        <source>son zilde</source>
        <translation>at the last bell</translation>
    </message>
    <message>
        <source>son zilden %1 önce</source>
        <translation>%1 before the last bell</translation>
    </message>
    <message>
        <source>son zilden %1 sonra</source>
        <translation>%1 after the last bell</translation>
    </message>
    <message>
        <source>her Çeşit %1 zilden %2 sonra</source>
        <translation>%2 after each type %1 bell</translation>
    </message>
    <message>
        <source>her Çeşit %1 zilde</source>
        <translation>at each type %1 bell</translation>
    </message>
    <message>
        <source>Kapalı</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Dosya</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Sinyal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Sessizlik</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>Metin</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Siren</source>
        <translation>Siren</translation>
    </message>
    <message>
        <source>Uyarı</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Kesikli</source>
        <translation>Intermittent</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Gong</translation>
    </message>
    <message>
        <source>(dosya seçilmedi)</source>
        <translation>(no file chosen)</translation>
    </message>
    <message>
        <source>sonuna kadar</source>
        <translation>to its end</translation>
    </message>
</context>
<context>
    <name>bell::EventsWindow</name>
    <message>
        <source>Her gün</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>sonuna kadar</source>
        <translation>to its end</translation>
    </message>
    <message>
        <source>%1. adımın ses dosyası seçilmedi: okulun kendi kaydını (örneğin İstiklal Marşı) seçiniz. Seçilene kadar bu etkinlik çalmaz.</source>
        <translation>No sound file has been chosen for step %1: choose the school&apos;s own recording (for example the İstiklal Marşı). Until one is chosen this event does not play.</translation>
    </message>
    <message>
        <source>Açık</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Kapalı</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>%1, dosya eksik</source>
        <translation>%1, file missing</translation>
    </message>
    <message>
        <source>Kapalı; önerilen: %1</source>
        <translation>Off; suggested: %1</translation>
    </message>
    <message>
        <source>%1 etkinliğindeki değişiklikler kaydedilmedi. Kaydedilsin mi?</source>
        <translation>The changes to the event %1 have not been saved. Save them?</translation>
    </message>
    <message>
        <source>Dene</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>Bu adımı şimdi çalar</source>
        <translation>Plays this step now</translation>
    </message>
    <message>
        <source>Ses çıkışı yok: adım denenemez.</source>
        <translation>No sound output: the step cannot be tried.</translation>
    </message>
    <message>
        <source>DENEME: %1, %2. adım</source>
        <translation>TEST: %1, step %2</translation>
    </message>
    <message>
        <source>%1 etkinliği kaydedilmedi: %2. zaman: %3</source>
        <translation>The event %1 was not saved: time %2: %3</translation>
    </message>
    <message>
        <source>Yeni etkinlik</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>%1 etkinliği adımları ve zamanlarıyla silinsin mi?</source>
        <translation>Delete the event %1 with its steps and times?</translation>
    </message>
    <message>
        <source>%1 etkinliği kapatılsın mı? Zamanları silinir; bir daha kendiliğinden çalmaz.</source>
        <translation>Turn the event %1 off? Its times are deleted; it will not play by itself again.</translation>
    </message>
    <message>
        <source>Hazır etkinliği önerilen zamanlarıyla açar</source>
        <translation>Turns the ready event on at its suggested times</translation>
    </message>
    <message>
        <source>Bu etkinliğin önerilen zamanı yok: zamanını aşağıda ekleyip kaydediniz.</source>
        <translation>This event has no suggested time: add its time below and save.</translation>
    </message>
    <message>
        <source>Ta&amp;tbikatı Başlat</source>
        <translation>Start the &amp;Drill</translation>
    </message>
    <message>
        <source>&amp;Töreni Başlat</source>
        <translation>Start the &amp;Ceremony</translation>
    </message>
    <message>
        <source>Önce etkinliği kaydediniz.</source>
        <translation>Save the event first.</translation>
    </message>
    <message>
        <source>Önce bir etkinlik seçiniz.</source>
        <translation>Choose an event first.</translation>
    </message>
    <message>
        <source>Anonslar zamanında okunur; elle yalnız bir tören ya da tatbikat başlatılır.</source>
        <translation>Announcements are spoken at their times; only a ceremony or a drill is started by hand.</translation>
    </message>
    <message>
        <source>Durdurur: %1</source>
        <translation>Stops: %1</translation>
    </message>
    <message>
        <source>Çalan bir tören ya da tatbikat yok.</source>
        <translation>No ceremony or drill is playing.</translation>
    </message>
    <message>
        <source>Şimdi çalıyor: %1</source>
        <translation>Playing now: %1</translation>
    </message>
</context>
<context>
    <name>bell::FileNameEdit</name>
    <message>
        <source>Dosya seçiniz</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>Zil Dosyası Seçiniz</source>
        <translation>Choose a Bell File</translation>
    </message>
    <message>
        <source>Ses dosyaları (*.wav *.ogg *.oga *.mp3 *.flac *.opus *.m4a);;Bütün dosyalar (*)</source>
        <translation>Sound files (*.wav *.ogg *.oga *.mp3 *.flac *.opus *.m4a);;All files (*)</translation>
    </message>
</context>
<context>
    <name>bell::HalfDayStore</name>
    <message>
        <source>Yarım günün tarihini ve saatini giriniz.</source>
        <translation>Enter the half day&apos;s date and time.</translation>
    </message>
    <message>
        <source>Yarım gün eklenemedi: %1</source>
        <translation>The half day could not be added: %1</translation>
    </message>
    <message>
        <source>Yarım gün silinemedi: %1</source>
        <translation>The half day could not be deleted: %1</translation>
    </message>
    <message>
        <source>Yarım günler okunamadı: %1</source>
        <translation>The half days could not be read: %1</translation>
    </message>
</context>
<context>
    <name>bell::HolidayListModel</name>
    <message>
        <source>Tatiller okunamadı: %1</source>
        <translation>The holidays could not be read: %1</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Başlangıç</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Bitiş</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Açıklama</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>bell::HolidayStore</name>
    <message>
        <source>Bugün zil çalmasın</source>
        <translation>No bells today</translation>
    </message>
    <message>
        <source>Tatilin başlangıç ve bitiş tarihini giriniz.</source>
        <translation>Enter the start and end dates of the holiday.</translation>
    </message>
    <message>
        <source>Tatilin bitiş tarihi başlangıç tarihinden önce olamaz.</source>
        <translation>The end date of a holiday cannot be before its start date.</translation>
    </message>
    <message>
        <source>Tatil eklenemedi: %1</source>
        <translation>The holiday could not be added: %1</translation>
    </message>
    <message>
        <source>Tatil silinemedi: %1</source>
        <translation>The holiday could not be deleted: %1</translation>
    </message>
    <message>
        <source>Tatiller okunamadı: %1</source>
        <translation>The holidays could not be read: %1</translation>
    </message>
    <message>
        <source>Bugün zaten tatil: %1. Zil bugün çalmayacak.</source>
        <translation>Today is already a holiday: %1. No bells will ring today.</translation>
    </message>
    <message>
        <source>Bugün zil çalmayacak.</source>
        <translation>No bells will ring today.</translation>
    </message>
    <message>
        <source>Bugün %1 tatilinin içinde; zil bugün yine çalmayacak. Bu tatili Tatiller penceresinden silebilir ya da değiştirebilirsiniz.</source>
        <translation>Today falls within the holiday %1; the bells will still not ring today. You can delete or change this holiday in the Holidays window.</translation>
    </message>
    <message>
        <source>Bugün tatil değil; zil çizelgeye göre çalacak.</source>
        <translation>Today is not a holiday; the bells will ring by the schedule.</translation>
    </message>
    <message>
        <source>Bugün zil yeniden çizelgeye göre çalacak.</source>
        <translation>The bells will ring by the schedule again today.</translation>
    </message>
</context>
<context>
    <name>bell::HolidaysWindow</name>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>bell::MessageBoxes</name>
    <message>
        <source>Evet</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Hayır</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>bell::MissedBells</name>
    <message>
        <source>Belvane çalışmıyordu</source>
        <translation>Belvane was not running</translation>
    </message>
    <message>
        <source>Zil çalma duraklatılmıştı</source>
        <translation>Ringing was paused</translation>
    </message>
    <message>
        <source>Bilgisayar uykudaydı ya da saati ileri alındı (zamanlayıcı %1 sn gecikti)</source>
        <translation>The computer was asleep or its clock was set forward (the timer came %1 s late)</translation>
    </message>
    <message>
        <source>Zil denetimi %1 sn yapılamadı; bu zile vaktinden %2 sn sonra bakılabildi</source>
        <translation>The bells were not checked for %1 s; this bell was looked at %2 s after its time</translation>
    </message>
</context>
<context>
    <name>bell::MusicPlaylist</name>
    <message>
        <source>Müzik dosyası çalınamadı, atlanıyor: %1 (%2)</source>
        <translation>Music file cannot be played, skipping it: %1 (%2)</translation>
    </message>
    <message>
        <source>Müzik klasörü bulunamadı: %1</source>
        <translation>Music folder not found: %1</translation>
    </message>
    <message>
        <source>ses dosyası değil ya da bozuk</source>
        <translation>not a sound file, or damaged</translation>
    </message>
</context>
<context>
    <name>bell::MusicSettingsDialog</name>
    <message>
        <source>Tamam</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zillerin ses düzeyini (%%1) aşamaz.</source>
        <translation>Cannot be louder than the bells (%1%).</translation>
    </message>
    <message>
        <source>Zil %1</source>
        <translation>Bell %1</translation>
    </message>
    <message>
        <source>%%1</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Müzik Klasörünü Seçiniz</source>
        <translation>Choose the Music Folder</translation>
    </message>
    <message>
        <source>Müzik klasörü seçilmedi: teneffüste müzik çalmaz.</source>
        <translation>No music folder chosen: no music plays in the breaks.</translation>
    </message>
    <message>
        <source>Bugün teneffüste müzik çalmayacak.</source>
        <translation>No music plays in the breaks today.</translation>
    </message>
</context>
<context>
    <name>bell::MusicSettingsStore</name>
    <message>
        <source>Müzik ayarları okunamadı: %1</source>
        <translation>The music settings could not be read: %1</translation>
    </message>
    <message>
        <source>Müzik ayarları kaydedilemedi: %1</source>
        <translation>The music settings could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>bell::MusicTimeline</name>
    <message>
        <source>Müzik zamanları hesaplanamadı: %1</source>
        <translation>The music times could not be worked out: %1</translation>
    </message>
</context>
<context>
    <name>bell::NationalHolidays</name>
    <message>
        <source>Diyanet İşleri Başkanlığı, Dinî Günler Takvimi</source>
        <translation>Presidency of Religious Affairs (Diyanet), calendar of religious days</translation>
    </message>
    <message>
        <source>Cumhuriyet Bayramı arifesi</source>
        <translation>Eve of Republic Day</translation>
    </message>
    <message>
        <source>Cumhuriyet Bayramı</source>
        <translation>Republic Day</translation>
    </message>
    <message>
        <source>Yılbaşı</source>
        <translation>New Year&apos;s Day</translation>
    </message>
    <message>
        <source>Ulusal Egemenlik ve Çocuk Bayramı</source>
        <translation>National Sovereignty and Children&apos;s Day</translation>
    </message>
    <message>
        <source>Emek ve Dayanışma Günü</source>
        <translation>Labour and Solidarity Day</translation>
    </message>
    <message>
        <source>Atatürk&apos;ü Anma, Gençlik ve Spor Bayramı</source>
        <translation>Commemoration of Atatürk, Youth and Sports Day</translation>
    </message>
    <message>
        <source>Demokrasi ve Millî Birlik Günü</source>
        <translation>Democracy and National Unity Day</translation>
    </message>
    <message>
        <source>Zafer Bayramı</source>
        <translation>Victory Day</translation>
    </message>
    <message>
        <source>Ramazan Bayramı</source>
        <translation>Ramadan Feast</translation>
    </message>
    <message>
        <source>Ramazan Bayramı arifesi</source>
        <translation>Eve of the Ramadan Feast</translation>
    </message>
    <message>
        <source>Kurban Bayramı</source>
        <translation>Feast of the Sacrifice</translation>
    </message>
    <message>
        <source>Kurban Bayramı arifesi</source>
        <translation>Eve of the Feast of the Sacrifice</translation>
    </message>
    <message>
        <source>Resmî tatiller eklenemedi: %1</source>
        <translation>The public holidays could not be added: %1</translation>
    </message>
</context>
<context>
    <name>bell::NationalHolidaysDialog</name>
    <message>
        <source>Resmî Tatiller</source>
        <translation>Public Holidays</translation>
    </message>
    <message>
        <source>girilmedi</source>
        <translation>not entered</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ad</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tür</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Durum</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Öğretim yılının başladığı yıl:</source>
        <translation>Year the school year starts:</translation>
    </message>
    <message>
        <source>Ramazan Bayramı&apos;nın ilk günü:</source>
        <translation>First day of the Ramadan Feast:</translation>
    </message>
    <message>
        <source>Kurban Bayramı&apos;nın ilk günü:</source>
        <translation>First day of the Feast of the Sacrifice:</translation>
    </message>
    <message>
        <source>Ekle</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1–%2 öğretim yılının bayramları programın tablosunda yok: Ramazan ve Kurban bayramlarının ilk günlerini Diyanet&apos;in takviminden giriniz.</source>
        <translation>The program&apos;s table does not hold the religious holidays of the %1–%2 school year: enter the first days of the Ramadan Feast and the Feast of the Sacrifice from Diyanet&apos;s calendar.</translation>
    </message>
    <message>
        <source>Bayramların ilk günleri: %1.</source>
        <translation>First days of the religious holidays: %1.</translation>
    </message>
    <message>
        <source>Zaten var</source>
        <translation>Already there</translation>
    </message>
    <message>
        <source>Eklenecek</source>
        <translation>To be added</translation>
    </message>
    <message>
        <source>Tatil</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Yarım gün: saat %1 ve sonrası zilsiz</source>
        <translation>Half day: no bells from %1 on</translation>
    </message>
</context>
<context>
    <name>bell::QtSoundConverter</name>
    <message>
        <source>Dosya zamanında çözülemedi</source>
        <translation>The file could not be decoded in time</translation>
    </message>
    <message>
        <source>Dosya henüz çözülüyor</source>
        <translation>The file is still being decoded</translation>
    </message>
    <message>
        <source>Geçici klasör açılamadı</source>
        <translation>The temporary folder could not be opened</translation>
    </message>
    <message>
        <source>Geçici dosya yazılamadı</source>
        <translation>The temporary file could not be written</translation>
    </message>
    <message>
        <source>Dosya okunamadı</source>
        <translation>The file could not be read</translation>
    </message>
    <message>
        <source>Bu bilgisayarda ses çözücüsü yok</source>
        <translation>This computer has no decoder for this sound</translation>
    </message>
    <message>
        <source>Dosyanın ses kodlaması desteklenmiyor</source>
        <translation>The file&apos;s sound encoding is not supported</translation>
    </message>
    <message>
        <source>Dosya bozuk ya da eksik</source>
        <translation>The file is damaged or incomplete</translation>
    </message>
    <message>
        <source>Dosyada ses yok</source>
        <translation>The file holds no sound</translation>
    </message>
</context>
<context>
    <name>bell::RingHistory</name>
    <message>
        <source>Zil geçmişine yazılamadı: %1</source>
        <translation>The ring history could not be written: %1</translation>
    </message>
    <message>
        <source>Zilin çaldığı zaman belli değil.</source>
        <translation>The time the bell rang is not known.</translation>
    </message>
    <message>
        <source>Zil geçmişi okunamadı: %1</source>
        <translation>The ring history could not be read: %1</translation>
    </message>
    <message>
        <source>Zaman</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Gün</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Saat</source>
        <translation>Bell Time</translation>
    </message>
    <message>
        <source>Çeşit</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Dosya</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Sonuç</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Mesaj</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Zil geçmişi dışa aktarılamadı: %1</source>
        <translation>The ring history could not be exported: %1</translation>
    </message>
</context>
<context>
    <name>bell::RingHistoryWindow</name>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Zil Geçmişini Kaydet</source>
        <translation>Save Ring History</translation>
    </message>
    <message>
        <source>CSV dosyaları (*.csv);;Bütün dosyalar (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>%1 dosyası yazılamadı: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Zil geçmişi %1 dosyasına aktarıldı.</source>
        <translation>The ring history was exported to %1.</translation>
    </message>
    <message>
        <source>İlk gün son günden sonra: bu aralıkta gün yok, liste boş. Tarihleri değiştiriniz.</source>
        <translation>The first day is after the last day: no day lies in this range, so the list is empty. Change the dates.</translation>
    </message>
</context>
<context>
    <name>bell::RingRecord</name>
    <message>
        <source>Çaldı</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Çalamadı</source>
        <translation>Could not ring</translation>
    </message>
    <message>
        <source>Tatil, çalmadı</source>
        <translation>Holiday, not rung</translation>
    </message>
    <message>
        <source>Deneme</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Okul çizelgesi</source>
        <translation>School schedule</translation>
    </message>
    <message>
        <source>Kaçırıldı</source>
        <translation>Missed</translation>
    </message>
    <message>
        <source>Yedek zil çaldı</source>
        <translation>Fallback bell rang</translation>
    </message>
    <message>
        <source>Durduruldu</source>
        <translation>Stopped</translation>
    </message>
</context>
<context>
    <name>bell::SampleSchedule</name>
    <message>
        <source>Örnek okul günü yalnızca boş bir zil çizelgesine eklenebilir. Çizelgede zil saatleri var; örnek günü eklemek için önce onları siliniz.</source>
        <translation>A sample school day can be added only to an empty bell schedule. The schedule holds bell times; delete them first to add the sample day.</translation>
    </message>
    <message>
        <source>Örnek okul günü eklenemedi: %1</source>
        <translation>The sample school day could not be added: %1</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleCommand</name>
    <message>
        <source>Çizelge %1 dosyasına yazıldı: %2 zil saati, %3 tatil.</source>
        <translation>The schedule was written to %1: %2 bell times, %3 holidays.</translation>
    </message>
    <message>
        <source>Çizelge %1 dosyasından alındı.</source>
        <translation>The schedule was imported from %1.</translation>
    </message>
    <message>
        <source>%1 dosyasında hiç zil saati yok; alınırsa haftanın %2 zil saatinin hepsi silinir. Bunu istiyorsanız komutu --evet ile yeniden çalıştırınız.</source>
        <translation>%1 holds no bells; taking it would remove all %2 bells of the week. If that is what you want, run the command again with --evet.</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı bu klasörde yok: %1. Daha önce yayınladıysanız eski anahtar dosyasını buraya geri koyunuz; yeni bir anahtar için --evet ile çalıştırınız.</source>
        <translation>The district&apos;s signing key is not in this folder: %1. If you published before, put the old key file back here; for a new key, run with --evet.</translation>
    </message>
    <message>
        <source>Yeni açık anahtar: %1</source>
        <translation>New public key: %1</translation>
    </message>
    <message>
        <source>İlçe takvimi yayınlandı: %1 (revizyon %2, %3 tatil, %4 yarım gün). İmzası: %1.minisig</source>
        <translation>The district calendar was published: %1 (revision %2, %3 holiday(s), %4 half day(s)). Its signature: %1.minisig</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleDiff</name>
    <message>
        <source>Zil saatleri: %1 eklenecek, %2 silinecek, %3 aynı kalacak.</source>
        <translation>Bell times: %1 to add, %2 to remove, %3 staying.</translation>
    </message>
    <message>
        <source>Zil saatleri: %1 eklendi, %2 silindi, %3 aynı kaldı.</source>
        <translation>Bell times: %1 added, %2 removed, %3 unchanged.</translation>
    </message>
    <message>
        <source>Tatiller: %1 eklenecek, %2 silinecek, %3 aynı kalacak.</source>
        <translation>Holidays: %1 to add, %2 to remove, %3 staying.</translation>
    </message>
    <message>
        <source>Tatiller: %1 eklendi, %2 silindi, %3 aynı kaldı.</source>
        <translation>Holidays: %1 added, %2 removed, %3 unchanged.</translation>
    </message>
    <message>
        <source>%1. zilin süresi: %2 sn yerine %3 sn.</source>
        <translation>Duration of bell %1: %3 s instead of %2 s.</translation>
    </message>
    <message>
        <source>Çizelge değişmeyecek.</source>
        <translation>The schedule will not change.</translation>
    </message>
    <message>
        <source>Çizelge değişmedi.</source>
        <translation>The schedule did not change.</translation>
    </message>
    <message>
        <source>%1 %2 – %3. zil</source>
        <translation>%1 %2 – bell %3</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>Gün planları ve özel günler dosyadakilerle değiştirilecek.</source>
        <translation>The day plans and special days will be replaced by the file&apos;s.</translation>
    </message>
    <message>
        <source>Gün planları ve özel günler dosyadakilerle değiştirildi.</source>
        <translation>The day plans and special days were replaced by the file&apos;s.</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleFile</name>
    <message>
        <source>Çizelge dosyası kullanılamaz: %1</source>
        <translation>The schedule file cannot be used: %1</translation>
    </message>
    <message>
        <source>dosya %1 bayttan büyük.</source>
        <translation>the file is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>%1. satırda JSON hatası (%2).</source>
        <translation>JSON error on line %1 (%2).</translation>
    </message>
    <message>
        <source>dosya bir JSON nesnesi değil.</source>
        <translation>the file is not a JSON object.</translation>
    </message>
    <message>
        <source>Çizelge dosyası açılamadı: %1 (%2)</source>
        <translation>The schedule file could not be opened: %1 (%2)</translation>
    </message>
    <message>
        <source>Çizelge dosyası okunamadı: %1 (%2)</source>
        <translation>The schedule file could not be read: %1 (%2)</translation>
    </message>
    <message>
        <source>Çizelge dosyası yazılamadı: %1 (%2)</source>
        <translation>The schedule file could not be written: %1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; içindeki %2. kayıt</source>
        <translation>entry %2 of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; alanı</source>
        <translation>the field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Bu bir Belvane çizelge dosyası değil (&quot;bicim&quot; alanı &quot;%1&quot; olmalı).</source>
        <translation>This is not a Belvane schedule file (&quot;bicim&quot; must be &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>Çizelge dosyasının biçim sürümü (&quot;bicim_surumu&quot;) bir pozitif tam sayı olmalı.</source>
        <translation>The schedule file&apos;s format version (&quot;bicim_surumu&quot;) must be a positive integer.</translation>
    </message>
    <message>
        <source>Çizelge dosyası daha yeni bir biçimde (sürüm %1); bu Belvane en çok %2. sürümü okuyabilir. Belvane&apos;yi güncelleyiniz.</source>
        <translation>The schedule file is in a newer format (version %1); this Belvane reads up to version %2. Please update Belvane.</translation>
    </message>
    <message>
        <source>bir pozitif tam sayı olmalı.</source>
        <translation>must be a positive integer.</translation>
    </message>
    <message>
        <source>zil tiplerinden saniyelere bir nesne olmalı.</source>
        <translation>must be an object from bell types to seconds.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir zil tipi değil; zil tipleri 1, 2 ve 3.</source>
        <translation>&quot;%1&quot; is not a bell type; the bell types are 1, 2 and 3.</translation>
    </message>
    <message>
        <source>%1. zilin süresi 0 ile %2 arasında bir tam sayı (saniye) olmalı.</source>
        <translation>the duration of bell %1 must be an integer between 0 and %2 (seconds).</translation>
    </message>
    <message>
        <source>&quot;gun&quot; 1 (Pazartesi) ile 7 (Pazar) arasında bir tam sayı olmalı.</source>
        <translation>&quot;gun&quot; must be an integer from 1 (Monday) to 7 (Sunday).</translation>
    </message>
    <message>
        <source>%1: aynı gün ve saatte (%2, %3) ikinci bir zil var.</source>
        <translation>%1: a second bell on the same day and time (%2, %3).</translation>
    </message>
    <message>
        <source>&quot;ad&quot; boş olmayan bir metin olmalı.</source>
        <translation>&quot;ad&quot; must be a text that is not empty.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; adında ikinci bir gün planı var.</source>
        <translation>%1: a second day plan named &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>&quot;saatler&quot; bir dizi olmalı.</source>
        <translation>&quot;saatler&quot; must be an array.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: aynı saatte (%2) ikinci bir zil var.</source>
        <translation>%1: a second bell at the same time (%2).</translation>
    </message>
    <message>
        <source>&quot;plan&quot; bir gün planının adı olmalı.</source>
        <translation>&quot;plan&quot; must be the name of a day plan.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; adında bir gün planı yok.</source>
        <translation>%1: there is no day plan named &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>bir dizi olmalı.</source>
        <translation>must be an array.</translation>
    </message>
    <message>
        <source>bir nesne olmalı.</source>
        <translation>must be an object.</translation>
    </message>
    <message>
        <source>&quot;saat&quot; SS:DD:SS biçiminde bir saat olmalı (örneğin &quot;08:30:00&quot;).</source>
        <translation>&quot;saat&quot; must be a time as HH:MM:SS (for example &quot;08:30:00&quot;).</translation>
    </message>
    <message>
        <source>&quot;tip&quot; 1 ile %1 arasında bir tam sayı olmalı.</source>
        <translation>&quot;tip&quot; must be an integer from 1 to %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; YYYY-AA-GG biçiminde bir tarih olmalı (örneğin &quot;2027-01-01&quot;).</source>
        <translation>&quot;%1&quot; must be a date as YYYY-MM-DD (for example &quot;2027-01-01&quot;).</translation>
    </message>
    <message>
        <source>&quot;bitis&quot; &quot;baslangic&quot; tarihinden önce olamaz.</source>
        <translation>&quot;bitis&quot; cannot be before &quot;baslangic&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir metin olmalı.</source>
        <translation>&quot;%1&quot; must be a text.</translation>
    </message>
    <message>
        <source>%1: tarihleri %2. kayıtla çakışıyor; bir gün yalnız bir plana göre çalar.</source>
        <translation>%1: its dates overlap entry %2; a day rings by one plan only.</translation>
    </message>
    <message>
        <source>dosya boş; 1. satırda bir JSON nesnesi bekleniyordu.</source>
        <translation>the file is empty; a JSON object was expected on line 1.</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleFileEvents</name>
    <message>
        <source>&quot;olaylar&quot; alanı: bir dizi olmalı.</source>
        <translation>the &quot;olaylar&quot; field: must be an array.</translation>
    </message>
    <message>
        <source>&quot;olaylar&quot; içindeki %1. kayıt</source>
        <translation>entry %1 in &quot;olaylar&quot;</translation>
    </message>
    <message>
        <source>%1: bir nesne olmalı.</source>
        <translation>%1: must be an object.</translation>
    </message>
    <message>
        <source>%1: &quot;ad&quot; boş olmayan bir metin olmalı.</source>
        <translation>%1: &quot;ad&quot; must be a text that is not empty.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; adında ikinci bir etkinlik var.</source>
        <translation>%1: there is a second event named &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: &quot;tur&quot; TOREN, TATBIKAT ya da ANONS olmalı.</source>
        <translation>%1: &quot;tur&quot; must be TOREN, TATBIKAT or ANONS.</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>&quot;sesler&quot; alanı: zil tiplerinden dosyalara bir nesne olmalı.</source>
        <translation>the &quot;sesler&quot; field: must be an object from bell types to files.</translation>
    </message>
    <message>
        <source>&quot;sesler&quot; alanı: &quot;%1&quot; bir zil tipi değil; zil tipleri 1, 2 ve 3.</source>
        <translation>the &quot;sesler&quot; field: &quot;%1&quot; is not a bell type; the bell types are 1, 2 and 3.</translation>
    </message>
    <message>
        <source>&quot;sesler&quot; alanı: %1. zilin sesi klasör adı içermeyen bir &quot;dosya&quot; adı ve onun &quot;sha256&quot; özeti olmalı.</source>
        <translation>the &quot;sesler&quot; field: the sound of bell %1 must be a &quot;dosya&quot; name without a folder and its &quot;sha256&quot; digest.</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleGrid</name>
    <message>
        <source>Kayıt silinsin mi?</source>
        <translation>Delete this row?</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleImportDialog</name>
    <message>
        <source>Dosya: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>İçe Aktar</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Eklenecek zil saatleri</source>
        <translation>Bell times to add</translation>
    </message>
    <message>
        <source>Silinecek zil saatleri</source>
        <translation>Bell times to remove</translation>
    </message>
    <message>
        <source>Aynı kalacak zil saatleri</source>
        <translation>Bell times that stay</translation>
    </message>
    <message>
        <source>Eklenecek tatiller</source>
        <translation>Holidays to add</translation>
    </message>
    <message>
        <source>Silinecek tatiller</source>
        <translation>Holidays to remove</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleModel</name>
    <message>
        <source>Zil çeşidini 1 ile 3 arası bir değer giriniz</source>
        <translation>Enter a bell type from 1 to 3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; geçerli bir saat değil</source>
        <translation>&apos;%1&apos; is not a valid time</translation>
    </message>
    <message>
        <source>SAATLER tablosu açılamadı: %1</source>
        <translation>The SAATLER table could not be opened: %1</translation>
    </message>
    <message>
        <source>Saat</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Çeşit</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Son Çalma</source>
        <translation>Last Rang</translation>
    </message>
    <message>
        <source>&apos;%1&apos; geçerli bir tarih ve saat değil</source>
        <translation>&apos;%1&apos; is not a valid date and time</translation>
    </message>
    <message>
        <source>Çizelgeyi okul belirliyor; zil saatleri bu bilgisayarda değiştirilemez.</source>
        <translation>The school sets the schedule; bell times cannot be changed on this computer.</translation>
    </message>
    <message>
        <source>PLAN_SAATLERI tablosu açılamadı: %1</source>
        <translation>The PLAN_SAATLERI table could not be opened: %1</translation>
    </message>
</context>
<context>
    <name>bell::SchedulePublishDialog</name>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Çizelgenin yayınlanacağı klasör</source>
        <translation>Folder to publish the schedule to</translation>
    </message>
    <message>
        <source>Var olan bir klasör seçiniz.</source>
        <translation>Choose an existing folder.</translation>
    </message>
    <message>
        <source>Dosya adı klasör içermeyen bir ad olmalı (okul-cizelgesi.json).</source>
        <translation>The file name must be a name without a folder (okul-cizelgesi.json).</translation>
    </message>
    <message>
        <source>&amp;Yayınla</source>
        <translation>&amp;Publish</translation>
    </message>
</context>
<context>
    <name>bell::ScheduleStore</name>
    <message>
        <source>Zil çizelgesi okunamadı: %1</source>
        <translation>The bell schedule could not be read: %1</translation>
    </message>
    <message>
        <source>Zil çizelgesindeki %1 numaralı satır (gün %2, saat &quot;%3&quot;, tip %4) dosyaya yazılamaz; satırı düzeltiniz ya da siliniz.</source>
        <translation>Row %1 of the bell schedule (day %2, time &quot;%3&quot;, type %4) cannot be written to the file; correct or delete the row.</translation>
    </message>
    <message>
        <source>Zil çizelgesindeki %1 numaralı satır aynı gün ve saatte ikinci bir zil; satırlardan birini siliniz.</source>
        <translation>Row %1 of the bell schedule is a second bell on the same day and time; delete one of the rows.</translation>
    </message>
    <message>
        <source>Tatiller okunamadı: %1</source>
        <translation>The holidays could not be read: %1</translation>
    </message>
    <message>
        <source>Tatillerdeki %1 numaralı satırın tarihleri (&quot;%2&quot; – &quot;%3&quot;) dosyaya yazılamaz; tatili düzeltiniz ya da siliniz.</source>
        <translation>The dates of holiday row %1 (&quot;%2&quot; – &quot;%3&quot;) cannot be written to the file; correct or delete the holiday.</translation>
    </message>
    <message>
        <source>Ayarlar okunamadı: %1</source>
        <translation>The settings could not be read: %1</translation>
    </message>
    <message>
        <source>Çizelge değiştirilemedi; hiçbir şey değişmedi: %1</source>
        <translation>The schedule could not be replaced; nothing changed: %1</translation>
    </message>
    <message>
        <source>Çizelge değiştirilemedi: %1</source>
        <translation>The schedule could not be replaced: %1</translation>
    </message>
    <message>
        <source>Gün planları okunamadı: %1</source>
        <translation>The day plans could not be read: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; planındaki %2 numaralı zil (saat &quot;%3&quot;, tip %4) dosyaya yazılamaz; zili düzeltiniz ya da siliniz.</source>
        <translation>Bell number %2 of the plan &quot;%1&quot; (time &quot;%3&quot;, type %4) cannot be written to a file; correct or delete the bell.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; planındaki %2 numaralı zil aynı saatte ikinci bir zil; zillerden birini siliniz.</source>
        <translation>Bell number %2 of the plan &quot;%1&quot; is a second bell at the same time; delete one of the bells.</translation>
    </message>
    <message>
        <source>Özel günler okunamadı: %1</source>
        <translation>The special days could not be read: %1</translation>
    </message>
    <message>
        <source>Özel günlerdeki %1 numaralı satır (&quot;%2&quot; – &quot;%3&quot;, plan %4) dosyaya yazılamaz; özel günü düzeltiniz ya da siliniz.</source>
        <translation>Row number %1 of the special days (&quot;%2&quot; – &quot;%3&quot;, plan %4) cannot be written to a file; correct or delete the special day.</translation>
    </message>
    <message>
        <source>Bu belvane.db gün planlarını tutamıyor: tabloları eklenemedi.</source>
        <translation>This belvane.db cannot hold day plans: their tables could not be added.</translation>
    </message>
    <message>
        <source>Bu belvane.db etkinlikleri tutamıyor: tabloları eklenemedi.</source>
        <translation>This belvane.db cannot hold events: their tables could not be added.</translation>
    </message>
    <message>
        <source>Bu belvane.db yarım günleri tutamıyor: tablosu eklenemedi.</source>
        <translation>This belvane.db cannot hold half days: their table could not be added.</translation>
    </message>
</context>
<context>
    <name>bell::SchoolPcPoller</name>
    <message>
        <source>adres geçersiz; ana bilgisayar:kapı yazınız (örnek: 10.0.0.21:8080)</source>
        <translation>invalid address; write host:port (for example: 10.0.0.21:8080)</translation>
    </message>
    <message>
        <source>%1 sn içinde yanıt vermedi</source>
        <translation>did not answer within %1 s</translation>
    </message>
    <message>
        <source>bağlantıyı reddetti (Belvane kapalı ya da durum bildirimi açık değil)</source>
        <translation>refused the connection (Belvane is closed or its status endpoint is off)</translation>
    </message>
    <message>
        <source>bilgisayarın adı bulunamadı</source>
        <translation>the computer&apos;s name was not found</translation>
    </message>
    <message>
        <source>%1 ile yanıt verdi</source>
        <translation>answered with %1</translation>
    </message>
    <message>
        <source>yanıtı bir Belvane durumu değil</source>
        <translation>its answer is not a Belvane status</translation>
    </message>
    <message>
        <source>ulaşılamadı</source>
        <translation>could not be reached</translation>
    </message>
    <message>
        <source>görülmüyor (son görülme %1): %2</source>
        <translation>not seen (last seen %1): %2</translation>
    </message>
    <message>
        <source>hiç görülmedi: %1</source>
        <translation>never seen: %1</translation>
    </message>
    <message>
        <source>çizelgesi geride (revizyon %1, yayınlanan %2)</source>
        <translation>schedule behind (revision %1, published %2)</translation>
    </message>
    <message>
        <source>bugün %1 zil çalmadı</source>
        <translation>%1 bell(s) did not ring today</translation>
    </message>
    <message>
        <source>bugün %1 zil yedek sesle çaldı</source>
        <translation>%1 bell(s) rang with the fallback sound today</translation>
    </message>
    <message>
        <source>ses çıkışı: %1</source>
        <translation>sound output: %1</translation>
    </message>
    <message>
        <source>zil dosyaları: %1</source>
        <translation>bell files: %1</translation>
    </message>
    <message>
        <source>saati okul sunucusundan %1 sn farklı</source>
        <translation>its clock is %1 s off the school server&apos;s</translation>
    </message>
    <message>
        <source>%1/%2 PC güncel</source>
        <translation>%1/%2 PCs up to date</translation>
    </message>
    <message>
        <source>%1, %2 PC&apos;de sorun</source>
        <translation>%1, trouble on %2 PC(s)</translation>
    </message>
</context>
<context>
    <name>bell::SchoolPcsModel</name>
    <message>
        <source>görülmüyor (%1)</source>
        <translation>not seen (%1)</translation>
    </message>
    <message>
        <source>görülmedi</source>
        <translation>not seen</translation>
    </message>
    <message>
        <source>yok</source>
        <translation>none</translation>
    </message>
    <message>
        <source>var</source>
        <translation>present</translation>
    </message>
    <message>
        <source>%1 sn</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Ad</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Görüldü</source>
        <translation>Seen</translation>
    </message>
    <message>
        <source>Sürüm</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Revizyon</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Son zil</source>
        <translation>Last bell</translation>
    </message>
    <message>
        <source>Bugün kaçan</source>
        <translation>Missed today</translation>
    </message>
    <message>
        <source>Çıkış</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Saat farkı</source>
        <translation>Clock offset</translation>
    </message>
    <message>
        <source>Sorun</source>
        <translation>Trouble</translation>
    </message>
</context>
<context>
    <name>bell::SchoolPcsWindow</name>
    <message>
        <source>Listede bilgisayar yok.</source>
        <translation>No computers on the list.</translation>
    </message>
    <message>
        <source>%1: %2/%3</source>
        <translation>%1: %2/%3</translation>
    </message>
    <message>
        <source>Yayınlanan %1 revizyonunu alan PC&apos;ler, dakika dakika: %2</source>
        <translation>PCs that took the published revision %1, minute by minute: %2</translation>
    </message>
</context>
<context>
    <name>bell::SchoolPublicKey</name>
    <message>
        <source>Açık anahtar girilmemiş. Okulun çizelgeyi yayınlayan bilgisayarındaki &quot;Çizelgeyi Yayınla&quot; penceresinde gösterilen, RW ile başlayan satırı giriniz.</source>
        <translation>No public key entered. Enter the line beginning with RW that the &quot;Publish Schedule&quot; window shows on the school&apos;s publishing computer.</translation>
    </message>
    <message>
        <source>Açık anahtar geçersiz: yalnız harf, rakam, +, / ve = içerebilir; başka bir karakter var.</source>
        <translation>The public key is not valid: it may hold only letters, digits, +, / and =; there is another character.</translation>
    </message>
    <message>
        <source>Açık anahtar geçersiz: %1 karakter olmalı, girilen %2 karakter. Satırın tamamını kopyalayınız.</source>
        <translation>The public key is not valid: it must be %1 characters long, the one entered has %2. Copy the whole line.</translation>
    </message>
    <message>
        <source>Açık anahtar geçersiz: bir minisign açık anahtarı RW ile başlar.</source>
        <translation>The public key is not valid: a minisign public key begins with RW.</translation>
    </message>
</context>
<context>
    <name>bell::SchoolScheduleCommands</name>
    <message>
        <source>Okul çizelgesi (*.json);;Tüm dosyalar (*)</source>
        <translation>School schedule (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Çizelgeyi Dışa Aktar</source>
        <translation>Export Schedule</translation>
    </message>
    <message>
        <source>Çizelge %1 dosyasına yazıldı: %2 zil saati, %3 tatil.</source>
        <translation>The schedule was written to %1: %2 bell times, %3 holidays.</translation>
    </message>
    <message>
        <source>Çizelgeyi İçe Aktar</source>
        <translation>Import Schedule</translation>
    </message>
    <message>
        <source>Çizelge alındı.</source>
        <translation>The schedule was imported.</translation>
    </message>
    <message>
        <source>Çizelge yayınlandı: %1 (revizyon %2). İmzası: %1.minisig</source>
        <translation>The schedule was published: %1 (revision %2). Its signature: %1.minisig</translation>
    </message>
    <message>
        <source>Okulun imza anahtarı bu bilgisayarda yok: %1

Yeni bir anahtar yapılırsa okulu izleyen bilgisayarlar, bu yeni açık anahtar onlara girilinceye dek yayınlanan çizelgeyi reddeder. Daha önce yayınladıysanız eski anahtar dosyasını bu klasöre geri koyunuz.

Yeni açık anahtar:
%2

Yeni anahtar yapılsın mı?</source>
        <translation>The school&apos;s signing key is not on this computer: %1

If a new key is made, the computers that follow the school refuse the published schedule until they are given this new public key. If you have published before, put the old key file back into this folder.

New public key:
%2

Make a new key?</translation>
    </message>
    <message>
        <source>Çizelgeyi Yayınla</source>
        <translation>Publish Schedule</translation>
    </message>
</context>
<context>
    <name>bell::SchoolScheduleDialog</name>
    <message>
        <source>Revizyon %1</source>
        <translation>Revision %1</translation>
    </message>
    <message>
        <source>Revizyon %1, %2</source>
        <translation>Revision %1, %2</translation>
    </message>
    <message>
        <source>Henüz alınmadı</source>
        <translation>Not taken yet</translation>
    </message>
    <message>
        <source>Yok</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Kaydet</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>İlçe Takvimi</source>
        <translation>District Calendar</translation>
    </message>
    <message>
        <source>Bu bilgisayar ilçenin yayınladığı takvimi izler: tatiller, yarım günler ve olaylar açılışta ve her 5 dakikada bir adresten alınır ve okulun zillerine eklenir; okulun kendi çizelgesi değişmez. İzlemeyi bırakmak için adresi boşaltınız.</source>
        <translation>This computer follows the calendar the district publishes: the holidays, half days and events are taken from the address at start and every 5 minutes and apply on top of the school&apos;s bells; the school&apos;s own schedule does not change. To stop following, empty the address.</translation>
    </message>
    <message>
        <source>https://ilce.example/takvim/ilce-takvimi.json ya da bir dosya yolu</source>
        <translation>https://ilce.example/takvim/ilce-takvimi.json or a file path</translation>
    </message>
</context>
<context>
    <name>bell::SchoolScheduleFollower</name>
    <message>
        <source>girilen açık anahtar bir minisign açık anahtarı değil.</source>
        <translation>the public key entered is not a minisign public key.</translation>
    </message>
    <message>
        <source>dosya başka bir anahtarla imzalanmış.</source>
        <translation>the file was signed with another key.</translation>
    </message>
    <message>
        <source>imza dosyayla uyuşmuyor; dosya imzalandıktan sonra değiştirilmiş.</source>
        <translation>the signature does not match the file; the file was changed after it was signed.</translation>
    </message>
    <message>
        <source>imza dosyası bozuk ya da bir minisign imzası değil.</source>
        <translation>the signature file is damaged or not a minisign signature.</translation>
    </message>
    <message>
        <source>imza doğrulanamadı.</source>
        <translation>the signature could not be verified.</translation>
    </message>
    <message>
        <source>Okul çizelgesinin %1 revizyonu alındı.</source>
        <translation>Revision %1 of the school schedule was taken.</translation>
    </message>
    <message>
        <source>böyle bir dosya yok</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>bu bir klasör</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <source>dosyayı okuma izni yok</source>
        <translation>no permission to read the file</translation>
    </message>
    <message>
        <source>dosya okunamadı: %1</source>
        <translation>the file could not be read: %1</translation>
    </message>
    <message>
        <source>dosya sunucuda yok</source>
        <translation>the file is not on the server</translation>
    </message>
    <message>
        <source>sunucu dosyayı vermiyor; erişim izni yok</source>
        <translation>the server does not give the file; access is not allowed</translation>
    </message>
    <message>
        <source>sunucuda bir hata oluştu</source>
        <translation>an error occurred on the server</translation>
    </message>
    <message>
        <source>yönlendirmenin gideceği adres yok</source>
        <translation>the redirect names no address</translation>
    </message>
    <message>
        <source>sunucu bağlantıyı reddetti</source>
        <translation>the server refused the connection</translation>
    </message>
    <message>
        <source>sunucunun adı bulunamadı</source>
        <translation>the server&apos;s name was not found</translation>
    </message>
    <message>
        <source>sunucu bağlantıyı yanıt vermeden kapattı</source>
        <translation>the server closed the connection without answering</translation>
    </message>
    <message>
        <source>sunucu %1 sn içinde yanıt vermedi</source>
        <translation>the server did not answer within %1 s</translation>
    </message>
    <message>
        <source>güvenli bağlantı kurulamadı; sunucunun sertifikası doğrulanamadı</source>
        <translation>a secure connection could not be made; the server&apos;s certificate could not be verified</translation>
    </message>
    <message>
        <source>bilgisayarın ağ bağlantısı yok</source>
        <translation>the computer has no network connection</translation>
    </message>
    <message>
        <source>%1 alınamadı (%2): sunucu 10 kereden fazla yönlendirdi; adres bir yönlendirme döngüsünde.</source>
        <translation>%1 could not be fetched (%2): the server redirected more than 10 times; the address is in a redirect loop.</translation>
    </message>
    <message>
        <source>%1 güvenli yoldan ulaşılamadı (%2): sunucu https adresinden http adresine yönlendirdi; bu yönlendirme izlenmez.</source>
        <translation>%1 could not be reached securely (%2): the server redirected from an https address to an http address; such a redirect is not followed.</translation>
    </message>
    <message>
        <source>%1 alınamadı (%2): sunucu %3 ile yanıt verdi</source>
        <translation>%1 could not be fetched (%2): the server answered %3</translation>
    </message>
    <message>
        <source>%1 ulaşılamadı (%2): %3</source>
        <translation>%1 could not be reached (%2): %3</translation>
    </message>
    <message>
        <source>Bilgisayarın saati %1 %2 sn ileri</source>
        <translation>This computer&apos;s clock is %2 s ahead of %1</translation>
    </message>
    <message>
        <source>Bilgisayarın saati %1 %2 sn geri</source>
        <translation>This computer&apos;s clock is %2 s behind %1</translation>
    </message>
    <message>
        <source>%1 açık anahtarı girilmemiş.</source>
        <translation>%1 public key has not been entered.</translation>
    </message>
    <message>
        <source>%1 adresi geçersiz: %2</source>
        <translation>%1 address is not valid: %2</translation>
    </message>
    <message>
        <source>%1 adresi https://, http:// ya da bir dosya yolu olmalı: %2</source>
        <translation>%1 address must be https://, http:// or a file path: %2</translation>
    </message>
    <message>
        <source>%1 okunamadı: adres http:// ya da https:// ile başlamadığı için bu bilgisayarda bir dosya olarak arandı: %2 (%3). Bir web adresiyse başına https:// ya da http:// yazınız.</source>
        <translation>%1 could not be read: since the address does not begin with http:// or https://, it was looked for as a file on this computer: %2 (%3). If it is a web address, write https:// or http:// before it.</translation>
    </message>
    <message>
        <source>%1 okunamadı: %2 (%3)</source>
        <translation>%1 could not be read: %2 (%3)</translation>
    </message>
    <message>
        <source>%1 imzası okunamadı: %2.minisig (%3)</source>
        <translation>%1 signature could not be read: %2.minisig (%3)</translation>
    </message>
    <message>
        <source>%1 alınmadı: imza dosyası %2 bayttan büyük.</source>
        <translation>%1 was not taken: the signature file is larger than %2 bytes.</translation>
    </message>
    <message>
        <source>%1 alınmadı: dosya %2 bayttan büyük.</source>
        <translation>%1 was not taken: the file is larger than %2 bytes.</translation>
    </message>
    <message>
        <source>%1 alınmadı: %2</source>
        <translation>%1 was not taken: %2</translation>
    </message>
    <message>
        <source>%1 alınmadı: dosyanın revizyonu (%2) son alınandan (%3) eski.</source>
        <translation>%1 was not taken: the file&apos;s revision (%2) is older than the one taken last (%3).</translation>
    </message>
    <message>
        <source>Okul çizelgesi</source>
        <translation>The school schedule</translation>
    </message>
    <message>
        <source>Okul çizelgesinin</source>
        <translation>The school schedule&apos;s</translation>
    </message>
    <message>
        <source>Okul sunucusuna</source>
        <translation>The school server</translation>
    </message>
    <message>
        <source>okul sunucusundan</source>
        <translation>the school server&apos;s</translation>
    </message>
</context>
<context>
    <name>bell::SchoolSchedulePublisher</name>
    <message>
        <source>Okulun imza anahtarı yapılamadı: şifreleme kitaplığı kullanılamıyor.</source>
        <translation>The school&apos;s signing key could not be made: the cryptography library is not available.</translation>
    </message>
    <message>
        <source>Okulun imza anahtarı yazılamadı: %1 (%2)</source>
        <translation>The school&apos;s signing key could not be written: %1 (%2)</translation>
    </message>
    <message>
        <source>Okulun imza anahtarı okunamadı: %1 (%2)</source>
        <translation>The school&apos;s signing key could not be read: %1 (%2)</translation>
    </message>
    <message>
        <source>Okulun imza anahtarı parolalı; Belvane parolasız bir anahtarla imzalar. Dosyayı minisign aracıyla imzalayınız: %1</source>
        <translation>The school&apos;s signing key has a password; Belvane signs with a key without one. Sign the file with the minisign tool: %1</translation>
    </message>
    <message>
        <source>Okulun imza anahtarı okunmadı.</source>
        <translation>The school&apos;s signing key has not been read.</translation>
    </message>
    <message>
        <source>Çizelge imzalanamadı.</source>
        <translation>The schedule could not be signed.</translation>
    </message>
    <message>
        <source>Okulun imza anahtarı yapılmadı.</source>
        <translation>The school&apos;s signing key has not been made.</translation>
    </message>
    <message>
        <source>Çizelge yayınlanamadı: %1 yazılamadı (%2)</source>
        <translation>The schedule could not be published: %1 could not be written (%2)</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı yapılamadı: şifreleme kitaplığı kullanılamıyor.</source>
        <translation>The district&apos;s signing key could not be made: the cryptography library is not available.</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı yapılmadı.</source>
        <translation>The district&apos;s signing key has not been made.</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı yazılamadı: %1 (%2)</source>
        <translation>The district&apos;s signing key could not be written: %1 (%2)</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı okunamadı: %1 (%2)</source>
        <translation>The district&apos;s signing key could not be read: %1 (%2)</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı parolalı; Belvane parolasız bir anahtarla imzalar. Dosyayı minisign aracıyla imzalayınız: %1</source>
        <translation>The district&apos;s signing key has a password; Belvane signs with a key without one. Sign the file with the minisign tool: %1</translation>
    </message>
    <message>
        <source>İlçenin imza anahtarı okunmadı.</source>
        <translation>The district&apos;s signing key has not been read.</translation>
    </message>
</context>
<context>
    <name>bell::SchoolScheduleSettingsStore</name>
    <message>
        <source>Okul çizelgesi ayarları okunamadı: %1</source>
        <translation>The school schedule settings could not be read: %1</translation>
    </message>
    <message>
        <source>Okul çizelgesi ayarları kaydedilemedi: %1</source>
        <translation>The school schedule settings could not be saved: %1</translation>
    </message>
    <message>
        <source>İlçe takvimi ayarları okunamadı: %1</source>
        <translation>The district calendar settings could not be read: %1</translation>
    </message>
    <message>
        <source>İlçe takvimi ayarları kaydedilemedi: %1</source>
        <translation>The district calendar settings could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>bell::SchoolSoundFetch</name>
    <message>
        <source>çizelgenin sesleri toplam %1 MiB&apos;tan büyük.</source>
        <translation>the schedule&apos;s sounds are larger than %1 MiB in all.</translation>
    </message>
    <message>
        <source>%1 sesi alınamadı (%2): sunucu %3 ile yanıt verdi.</source>
        <translation>The sound %1 could not be fetched (%2): the server answered %3.</translation>
    </message>
    <message>
        <source>%1 sesi alınamadı (%2): sunucuya ulaşılamadı.</source>
        <translation>The sound %1 could not be fetched (%2): the server could not be reached.</translation>
    </message>
</context>
<context>
    <name>bell::SchoolSounds</name>
    <message>
        <source>%1 sesi %2 MiB&apos;tan büyük.</source>
        <translation>the sound %1 is larger than %2 MiB.</translation>
    </message>
    <message>
        <source>%1 sesinin SHA-256 özeti çizelgedekiyle uyuşmuyor.</source>
        <translation>the SHA-256 digest of the sound %1 does not match the schedule&apos;s.</translation>
    </message>
    <message>
        <source>%1 sesi saklanamadı: %2 (%3)</source>
        <translation>the sound %1 could not be kept: %2 (%3)</translation>
    </message>
    <message>
        <source>%1 sesi okunamadı: %2 (%3)</source>
        <translation>the sound %1 could not be read: %2 (%3)</translation>
    </message>
    <message>
        <source>çizelgenin sesleri toplam %1 MiB&apos;tan büyük.</source>
        <translation>the schedule&apos;s sounds are larger than %1 MiB in all.</translation>
    </message>
    <message>
        <source>Çizelgenin sesleri alınamadı: %1</source>
        <translation>The schedule&apos;s sounds could not be taken: %1</translation>
    </message>
    <message>
        <source>%1 etkinliğinin %2. adımı için bir ses dosyası seçilmemiş.</source>
        <translation>No sound file has been chosen for step %2 of the event %1.</translation>
    </message>
    <message>
        <source>%1 etkinliğinin sesi okunamadı: %2 (%3)</source>
        <translation>The sound of the event %1 could not be read: %2 (%3)</translation>
    </message>
    <message>
        <source>İki ayrı ses aynı adı taşıyor: %1. Birinin adını değiştiriniz.</source>
        <translation>Two different sounds have the same name: %1. Rename one of them.</translation>
    </message>
    <message>
        <source>%1 sesi çizelgenin yanına yazılamadı: %2 (%3)</source>
        <translation>The sound %1 could not be written beside the schedule: %2 (%3)</translation>
    </message>
    <message>
        <source>%1. zilin sesi okunamadı: %2 (%3)</source>
        <translation>The sound of bell %1 could not be read: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>bell::SchoolYearWindow</name>
    <message>
        <source>Öğretim Yılı</source>
        <translation>School Year</translation>
    </message>
    <message>
        <source>Öğretim yılının başladığı yıl:</source>
        <translation>Year the school year starts:</translation>
    </message>
    <message>
        <source>%1 (Çeşit %2): çalmayacak</source>
        <translation>%1 (type %2): will not ring</translation>
    </message>
    <message>
        <source>%1 (Çeşit %2)</source>
        <translation>%1 (type %2)</translation>
    </message>
    <message>
        <source>İlçe olayı: %1</source>
        <translation>District event: %1</translation>
    </message>
</context>
<context>
    <name>bell::SettingsStore</name>
    <message>
        <source>Ayarlar okunamadı: %1</source>
        <translation>The settings could not be read: %1</translation>
    </message>
    <message>
        <source>Ayarlar kaydedilemedi: %1</source>
        <translation>The settings could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>bell::SingleInstance</name>
    <message>
        <source>Bu veri klasöründe başka bir Belvane çalışıyor, ama yanıt vermiyor:
%1</source>
        <translation>Another Belvane is running on this data folder, but it does not answer:
%1</translation>
    </message>
</context>
<context>
    <name>bell::SoundDecoder</name>
    <message>
        <source>Ses dosyası seçilmemiş</source>
        <translation>No sound file chosen</translation>
    </message>
    <message>
        <source>Dosya bulunamadı</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Bir ses dosyası değil ya da biçimi tanınmıyor</source>
        <translation>Not a sound file, or its format is not recognised</translation>
    </message>
    <message>
        <source>Dosya okunamadı</source>
        <translation>The file could not be read</translation>
    </message>
    <message>
        <source>Dosyanın ses kodlaması desteklenmiyor</source>
        <translation>The file&apos;s sound encoding is not supported</translation>
    </message>
    <message>
        <source>Dosya bozuk ya da eksik</source>
        <translation>The file is damaged or incomplete</translation>
    </message>
    <message>
        <source>Dosyada ses yok</source>
        <translation>The file holds no sound</translation>
    </message>
</context>
<context>
    <name>bell::SoundDesk</name>
    <message>
        <source>Dosyada ses yok</source>
        <translation>The file holds no sound</translation>
    </message>
    <message>
        <source>%1 çalınamıyor: %2</source>
        <translation>%1 cannot be played: %2</translation>
    </message>
    <message>
        <source>Bilinmeyen sinyal: %1</source>
        <translation>Unknown signal: %1</translation>
    </message>
    <message>
        <source>Tatbikat sürüyor; zil çalınmadı.</source>
        <translation>A drill is sounding; the bell was not played.</translation>
    </message>
    <message>
        <source>Ses çıkışı açılamadı.</source>
        <translation>The audio output could not be opened.</translation>
    </message>
</context>
<context>
    <name>bell::SpecialDaysWindow</name>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Başlangıç</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Bitiş</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Açıklama</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Önce Gün Planları penceresinde bir plan oluşturunuz.</source>
        <translation>First create a plan in the Day Plans window.</translation>
    </message>
</context>
<context>
    <name>bell::SpeechRenderer</name>
    <message>
        <source>Seslendirilecek metin boş.</source>
        <translation>The text to speak is empty.</translation>
    </message>
    <message>
        <source>Anons klasörü oluşturulamadı: %1</source>
        <translation>The announcement folder could not be created: %1</translation>
    </message>
    <message>
        <source>Türkçe konuşma sesi başlatılamadı: espeak-ng verileri bulunamadı.</source>
        <translation>The Turkish voice could not be started: the espeak-ng data was not found.</translation>
    </message>
    <message>
        <source>Türkçe konuşma sesi (%1) bulunamadı: espeak-ng-data paketi kurulu olmalı.</source>
        <translation>The Turkish voice (%1) was not found: the espeak-ng-data package must be installed.</translation>
    </message>
    <message>
        <source>Metin seslendirilemedi (espeak-ng hata kodu %1).</source>
        <translation>The text could not be spoken (espeak-ng error code %1).</translation>
    </message>
    <message>
        <source>Metin seslendirilemedi: konuşma sesi üretilmedi.</source>
        <translation>The text could not be spoken: no speech was produced.</translation>
    </message>
    <message>
        <source>Anons sesi kaydedilemedi: %1</source>
        <translation>The announcement&apos;s sound could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>bell::SqlErrorText</name>
    <message>
        <source>veritabanı dosyasına erişim izni yok</source>
        <translation>no permission to use the database file</translation>
    </message>
    <message>
        <source>veritabanı işlemi yarıda kesildi</source>
        <translation>the database operation was broken off</translation>
    </message>
    <message>
        <source>veritabanı dosyasını şu anda başka bir program kullanıyor</source>
        <translation>another program is using the database file now</translation>
    </message>
    <message>
        <source>%1 tablosu okunamadı; dosyayı o anda başka bir program kullanıyor olabilir</source>
        <translation>the table %1 could not be read; another program may have been using the file at that moment</translation>
    </message>
    <message>
        <source>bellek yetmedi</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>veritabanı dosyasına yazılamıyor (dosya ya da klasörü salt okunur)</source>
        <translation>the database file cannot be written (the file or its folder is read-only)</translation>
    </message>
    <message>
        <source>veritabanı dosyası okunurken ya da yazılırken bir disk hatası oldu</source>
        <translation>a disk error occurred while reading or writing the database file</translation>
    </message>
    <message>
        <source>veritabanı dosyası bozuk ya da bir veritabanı dosyası değil</source>
        <translation>the database file is damaged or is not a database file</translation>
    </message>
    <message>
        <source>disk dolu</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>veritabanı dosyası açılamıyor</source>
        <translation>the database file cannot be opened</translation>
    </message>
    <message>
        <source>kayıt tablonun kurallarına uymuyor</source>
        <translation>the record breaks the table&apos;s rules</translation>
    </message>
    <message>
        <source>veritabanı hatası</source>
        <translation>database error</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>bell::StatusServer</name>
    <message>
        <source>Durum bildirimi %1 numaralı kapıda açılamadı: %2</source>
        <translation>The status endpoint could not be opened on port %1: %2</translation>
    </message>
    <message>
        <source>kapıyı başka bir program kullanıyor</source>
        <translation>another program uses the port</translation>
    </message>
    <message>
        <source>sistem izin vermedi</source>
        <translation>the system did not allow it</translation>
    </message>
</context>
<context>
    <name>bell::StatusSettingsStore</name>
    <message>
        <source>Durum ayarları okunamadı: %1</source>
        <translation>The status settings could not be read: %1</translation>
    </message>
    <message>
        <source>Durum bildirimi kapalı: DURUM_PORTU ayarındaki &quot;%1&quot; bir kapı numarası değil (1-65535).</source>
        <translation>The status endpoint is off: &quot;%1&quot; in the DURUM_PORTU setting is not a port number (1-65535).</translation>
    </message>
    <message>
        <source>Okul PC&apos;leri listesi kaydedilemedi: %1</source>
        <translation>The list of school PCs could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>bell::TodaySchedule</name>
    <message>
        <source>Zil saatleri okunamadı: %1</source>
        <translation>The bell times could not be read: %1</translation>
    </message>
    <message>
        <source>Son çalma zamanı yazılamadı: %1</source>
        <translation>The last ring time could not be written: %1</translation>
    </message>
</context>
<context>
    <name>bell::ToolWindows</name>
    <message>
        <source>Bu tatillerin hepsi zaten ekli; hiçbir şey eklenmedi.</source>
        <translation>All of these holidays are there already; nothing was added.</translation>
    </message>
    <message>
        <source>%1 tatil ve %2 yarım gün eklendi.</source>
        <translation>%1 holiday(s) and %2 half day(s) were added.</translation>
    </message>
</context>
<context>
    <name>bell::WeekdayNames</name>
    <message>
        <source>Pazartesi</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Salı</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Çarşamba</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Perşembe</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Cuma</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Cumartesi</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Pazar</source>
        <translation>Sunday</translation>
    </message>
</context>
<context>
    <name>bell::WindowMenus</name>
    <message>
        <source>Orvessa Zil Programı</source>
        <translation>Orvessa School Bell</translation>
    </message>
</context>
<context>
    <name>bell::maker</name>
    <message>
        <source>Ders programınız tek ekranda</source>
        <translation>Your timetable on one screen</translation>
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
</TS>
