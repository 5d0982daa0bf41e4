#include "ortak.h"
#include "agbekleme.h"
#include "baglantidurumu.h"
#include "gorev.h"
#include "mesajkutusu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace mivo {

const char* const kBaglantiHatasi = "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!";
const char* const kCevapHatasi = "Sunucudan gelen cevap okunamadı. Lütfen tekrar deneyin.";
const char* const kOturumBitti = "Oturumunuz sona erdi: şifreniz değiştirilmiş olabilir. Lütfen yeniden giriş yapın.";
const char* const kHesapDurduruldu = "Oturumunuz sona erdi.\nKullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !";
const char* const kYetkiYok = "Bu işlem için yetkiniz yok.";
const char* const kSunucuHatasi = "Sunucu isteği yerine getiremedi. Lütfen tekrar deneyin.";

namespace {
std::function<void()> gOturumSonu;   // the main window's way back to the login
bool gOturumBitiyor = false;         // told once, however many calls were refused meanwhile

// The refusals that say the session's credential no longer works (the others refuse one action).
bool oturumSonuNedeni(const QString& m)
{
    return m.contains(QLatin1String("credential")) || m.contains(QLatin1String("not active"))
           || m.contains(QLatin1String("unknown account")) || m.contains(QLatin1String("tied to no"));
}

// Turkish letters: a server text without one is taken for English and not shown.
bool turkceMi(const QString& m)
{
    static const QString harfler = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    for (const QChar c : m)
        if (harfler.contains(c)) return true;
    return false;
}
} // namespace

void OturumSonuIsleyicisiKur(std::function<void()> f)
{
    gOturumSonu = std::move(f);
    gOturumBitiyor = false;
}

bool OturumSonuMu(const std::exception& e)
{
    auto* r = dynamic_cast<const protocol::RemoteError*>(&e);
    return r && r->className == QLatin1String("EYetkiHatasi") && oturumSonuNedeni(r->message);
}

void OturumSonuBildir(const std::exception& e)
{
    const QString metin = KullaniciMetni(e);
    ArayuzdeCalistir([metin] {
        if (gOturumBitiyor) return;
        gOturumBitiyor = true;
        MesajKutusu(metin, mtWarning, {mbOK}, mbOK);
        // Back to the login once the handler that met the refusal has returned.
        QMetaObject::invokeMethod(qApp, [] {
            if (gOturumSonu) gOturumSonu();
            gOturumBitiyor = false;
        }, Qt::QueuedConnection);
    });
}

namespace {
int gBekleme = 500;
// The user action in progress on the UI thread (nested actions count as one).
int gEylemDerinligi = 0;
bool gEylemBaglantisiz = false;   // its connection failed and the user was told
int gEylemDongusu = -1;           // the UI thread's event-loop level the action started at
QWidget* gEylemModal = nullptr;   // the modal window active when it started

bool arayuzde()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
std::function<void(int)>& kanca()
{
    static std::function<void(int)> f;
    return f;
}
} // namespace

// Every blocking network step the UI thread starts waits without freezing the window.
const bool kAgBekleyicisi = (AgBekleyiciKur(&ArayuzdeBekle), true);

void BaglantiBeklemesiAyarla(int ms) { gBekleme = ms; }
void BaglantiDenemeKancasi(std::function<void(int)> f) { kanca() = std::move(f); }

void ArayuzdeCalistir(const std::function<void()>& f)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) { f(); return; }
    // Waits in slices, so a worker whose window is being destroyed (the UI thread
    // waiting for it) gives up instead of deadlocking; then f does not run.
    struct Is {
        QSemaphore bitti;
        std::atomic<bool> vazgecildi{false};
    };
    auto is = std::make_shared<Is>();
    QMetaObject::invokeMethod(app, [is, f] {
        if (!is->vazgecildi) f();
        is->bitti.release();
    }, Qt::QueuedConnection);
    const std::atomic<bool>& iptal = IptalIstegi();
    while (!is->bitti.tryAcquire(1, 50)) {
        if (iptal.load()) {
            is->vazgecildi = true;
            return;
        }
    }
}

void ArayuzeGonder(const QPointer<QObject>& hedef, std::function<void()> f)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(app, [hedef, f = std::move(f)] { if (hedef) f(); }, Qt::QueuedConnection);
}

void BaglantiHatasiGoster()
{
    ArayuzdeCalistir([] {
        // One message per action, however many of its steps failed.
        if (gEylemDerinligi > 0) {
            if (gEylemBaglantisiz) return;
            gEylemBaglantisiz = true;
        }
        MesajKutusu(QString::fromUtf8(kBaglantiHatasi), mtError, {mbOK}, mbOK);
    });
}

bool EylemBaglantisizMi() { return arayuzde() && gEylemDerinligi > 0 && gEylemBaglantisiz; }

namespace {
// Up to 11 opening attempts, 500 ms apart; on whichever thread calls it.
bool denemeler(TSQLConnection& c)
{
    c.Close();
    // While the server is known to be unreachable (the header's indicator says so and retries on its own),
    // one attempt: the action fails at once with the same message instead of waiting through the retries.
    const int sinir = UlasilamazBiliniyor() ? 1 : 11;
    for (int hatalar = 0; hatalar < sinir;) {
        if (kanca()) kanca()(hatalar + 1);
        try {
            c.Open();
            BaglantiDurumuBildir(true);
            return true;
        } catch (const std::exception&) {
            c.Close();
            if (IptalIstegi().load()) return false;   // the window that waits for this is closing
            // Every failure of the check waits, the eleventh too (the description's rule); the one attempt of a
            // server known unreachable fails at once.
            if (sinir > 1) QThread::msleep(gBekleme);
            ++hatalar;
        }
    }
    BaglantiDurumuBildir(false);
    return false;
}
} // namespace

bool BaglantiKontrol(TSQLConnection& c, int mesaj)
{
    if (EylemBaglantisizMi()) {
        c.Close();
        return false;
    }
    bool acik = false;
    // On the UI thread the attempts and their waits run off it; the message comes from here.
    AgIsiCalistir([&] { acik = denemeler(c); });
    if (!acik && mesaj == 1) BaglantiHatasiGoster();
    return acik;
}

void Korumali(const std::function<void()>& f)
{
    if (!arayuzde()) {
        try { f(); } catch (...) { HataGoster(std::current_exception()); }
        return;
    }
    // A handler reached inside a modal window that an action opened ("Cari Seçimi" from "Başka Cari Seç")
    // is the user's next action, not a step of the one that opened the window: it tells its own failure.
    const int dongu = QThread::currentThread()->loopLevel();
    QWidget* modal = QApplication::activeModalWidget();
    const bool yeni = gEylemDerinligi == 0 || (dongu > gEylemDongusu && modal && modal != gEylemModal);
    const bool oncekiBaglantisiz = gEylemBaglantisiz;
    const int oncekiDongu = gEylemDongusu;
    QWidget* const oncekiModal = gEylemModal;
    if (yeni) {
        gEylemBaglantisiz = false;
        gEylemDongusu = dongu;
        gEylemModal = modal;
    }
    ++gEylemDerinligi;
    struct Cik {
        bool yeni, baglantisiz;
        int dongu;
        QWidget* modal;
        ~Cik()
        {
            --gEylemDerinligi;
            if (gEylemDerinligi == 0) {
                gEylemBaglantisiz = false;
                gEylemDongusu = -1;
                gEylemModal = nullptr;
            } else if (yeni) {
                gEylemBaglantisiz = baglantisiz;
                gEylemDongusu = dongu;
                gEylemModal = modal;
            }
        }
    } cik{yeni, oncekiBaglantisiz, oncekiDongu, oncekiModal};
    try {
        f();
    } catch (...) {
        HataGoster(std::current_exception());
    }
}

void HataGoster(std::exception_ptr e)
{
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const EBaglantiHatasi& h) {
        BaglantiDurumuBildir(false);
        std::fprintf(stderr, "mivo: sunucu bağlantısı: %s\n", h.what());
        BaglantiHatasiGoster();
    } catch (const std::exception& h) {
        std::fprintf(stderr, "mivo: hata: %s: %s\n", qPrintable(HataMetni(h)), h.what());
        if (OturumSonuMu(h)) OturumSonuBildir(h);
        else ArayuzdeCalistir([m = KullaniciMetni(h)] { HataRaporu(m); });
    } catch (...) {
        std::fprintf(stderr, "mivo: bilinmeyen hata\n");
        ArayuzdeCalistir([] { HataRaporu(QStringLiteral("Beklenmeyen bir hata oluştu.")); });
    }
    std::fflush(stderr);
}

QString HataMetni(const std::exception& e)
{
    QString sinif = QStringLiteral("Exception");
    if (auto* r = dynamic_cast<const protocol::RemoteError*>(&e)) sinif = r->className;
    else if (dynamic_cast<const EBaglantiHatasi*>(&e)) sinif = QStringLiteral("EBaglantiHatasi");
    else if (dynamic_cast<const EDatabaseError*>(&e)) sinif = QStringLiteral("EDatabaseError");
    else if (dynamic_cast<const protocol::ProtocolError*>(&e)) sinif = QStringLiteral("EProtocolError");
    else if (dynamic_cast<const std::invalid_argument*>(&e)) sinif = QStringLiteral("EConvertError");
    return sinif + QStringLiteral(": ") + KullaniciMetni(e);
}

QString KullaniciMetni(const std::exception& e)
{
    if (dynamic_cast<const EBaglantiHatasi*>(&e)) return QString::fromUtf8(kBaglantiHatasi);
    if (dynamic_cast<const protocol::ProtocolError*>(&e)) return QString::fromUtf8(kCevapHatasi);
    if (auto* r = dynamic_cast<const protocol::RemoteError*>(&e)) {
        // No server text in English reaches a window: its refusals and failures are said in Turkish,
        // the English detail goes to the log only.
        if (r->className == QLatin1String("EYetkiHatasi")) {
            if (r->message.contains(QLatin1String("not active"))) return QString::fromUtf8(kHesapDurduruldu);
            return QString::fromUtf8(oturumSonuNedeni(r->message) ? kOturumBitti : kYetkiYok);
        }
        if (r->message.contains(QLatin1String("database is busy"))) return QStringLiteral("Sunucu şu anda meşgul. Lütfen biraz sonra tekrar deneyin.");
        if (r->message.contains(QLatin1String("database"))) return QStringLiteral("Sunucunun veritabanına ulaşılamıyor. Lütfen daha sonra tekrar deneyin.");
        if (r->message.contains(QLatin1String("no such customer")) || r->message.contains(QLatin1String("no customer")))
            return QStringLiteral("Cari bulunamadı.");
        if (r->message.contains(QLatin1String("longer than")) || r->message.contains(QLatin1String("at most")))
            return QStringLiteral("Gönderilen bilgi çok uzun.");
        if (!turkceMi(r->message)) return QString::fromUtf8(kSunucuHatasi);
        return r->message;
    }
    return QString::fromUtf8(e.what());
}

bool TabloDoluMu(const TMemTable& t) { return t.Active() && t.RecordCount() != 0; }

bool SeciliVarMi(TMemTable& t)
{
    if (!TabloDoluMu(t)) return false;
    const int c = t.FieldIndex(u"SEC");
    t.First();
    while (!t.Eof()) {
        if (c >= 0 && t.Cell(t.RecNo(), c).toInt() == 1) return true;
        t.Next();
    }
    return false;
}

} // namespace mivo
