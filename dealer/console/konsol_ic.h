#pragma once
// The console's inside: a request as the pages see it, their answer, and the page frame.
#include "dealer/console/konsol.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace dealer::konsol {

struct Oturum {
    QString kullanici, rol, belirtec;   // belirtec: the token every form of the session carries
    QString dogrulayici;                // the password's verifier at sign-in: another one ends the session
    QString mesaj;                      // shown once on the next page ("Kaydedildi")
    qint64 son = 0;                     // the last request, ms since the epoch
    bool yonetici() const { return rol == QLatin1String("yonetici"); }
};

struct YuklenenDosya {
    QString ad;
    QByteArray veri;                    // the bytes, while they are few
    std::shared_ptr<QTemporaryFile> dosya;   // past kBellekteYukleme they go here instead (yuklemeKlasoru)
    qint64 boy() const { return dosya ? dosya->size() : veri.size(); }
    // The whole upload; for the small ones (pictures, documents) the pages keep in the database.
    QByteArray hepsi() const
    {
        if (!dosya) return veri;
        dosya->seek(0);
        return dosya->readAll();
    }
};
constexpr qint64 kBellekteYukleme = 4LL * 1024 * 1024;

struct Istek {
    QByteArray yontem;                  // "GET", "POST"
    QString yol;
    QHash<QString, QString> sorgu, form;
    QHash<QString, YuklenenDosya> dosyalar;
    QString adres;
    bool tls = false;
    Oturum oturum;                      // a copy; empty kullanici without a session
    QString oturumAnahtari;
    const KonsolAyari* ayar = nullptr;

    QString deger(const QString& ad) const { return form.contains(ad) ? form.value(ad) : sorgu.value(ad); }
};

struct Yanit {
    int kod = 200;
    QByteArray tur = "text/html; charset=utf-8";
    QByteArray govde;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    QString mesaj;                      // success text for the next page (after a redirect)

    static Yanit yonlendir(const QString& yer, const QString& mesaj = {});
};

// A failed action: the page says why (in Turkish) and nothing changed.
struct KonsolHatasi {
    QString metin;
    int kod = 400;
};

// The HTML-escaped text: everything a customer or a file wrote is shown through this.
QString k(const QString& s);
// "13.12.2026 14:05" from the database's "2026-12-13" and "14:05:31".
QString tarihMetni(const QString& tarih, const QString& saat = {});
// The whole page: head, menu, the session's one-time message, the body.
QByteArray sayfa(const Istek& i, const QString& baslik, const QString& govde);
// A form's hidden token field.
QString belirtecAlani(const Istek& i);
// The address of a form that uploads a file: the token rides in it too, so the head alone shows the
// request is the session's before its body is read.
QString yuklemeAdresi(const Istek& i, const QString& yol);
// Records a change: who, when, from where, what.
void kayitYaz(Veritabani& db, const Istek& i, const QString& islem, const QString& ayrinti);
// The server's own folder for uploads (beside an SQLite database, else the user's data folder), made
// readable by the server's user only.
QString yuklemeKlasoru(const VeritabaniAyari& vt);
// This thread's database connection.
Veritabani& vt(const Istek& i);

// What the pages share (konsol_sayfa.cpp).
// A page with its title as heading.
Yanit html(const Istek& i, const QString& baslik, const QString& govde);
// Ends the action: the page says why and nothing changed.
[[noreturn]] void hata(const QString& metin, int kod = 400);
// An uploaded picture the client and the documents can draw (PNG, JPEG, GIF, BMP; 2 MB, 2400 pixels a side
// at most), unchanged; else the page says why.
QByteArray resimDenetle(const YuklenenDosya& d);
// A whole number the form or the address gives, else "Geçersiz numara.".
qint64 tamSayi(const Istek& i, const char* ad);
// "1.588,67 TL"; a quantity or rate in the Turkish form without ",00".
QString tutar(double x);
QString sayiMetni(double x);
// The order states of "Sipariş Durumları" as a list, the chosen one selected, "Tümü" first when hepsi.
QString durumSecimi(const QString& ad, int secili, bool hepsi);
bool siparisDurumuMu(int d);

using Sayfa = std::function<Yanit(const Istek&)>;
struct Rota {
    QByteArray yontem;
    QString yol;
    Sayfa f;
    bool yonetici = false;   // only a yonetici may use it
};
const QList<Rota>& rotalar();
// Each section's pages and their addresses (konsol_<section>.cpp).
QList<Rota> siparisSayfalari();
QList<Rota> talepSayfalari();
QList<Rota> icerikSayfalari();
QList<Rota> aktarimSayfalari();
QList<Rota> personelSayfalari();
QList<Rota> vadeSayfalari();
QList<Rota> bayiSayfalari();

} // namespace dealer::konsol
