#pragma once
// The console's inside: a request as the pages see it, their answer, and the page frame.
#include "konsol.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace dealer::konsol {

struct Oturum {
    QString kullanici, rol, belirtec;   // belirtec: the token every form of the session carries
    QString mesaj;                      // shown once on the next page ("Kaydedildi")
    qint64 son = 0;                     // the last request, ms since the epoch
    bool yonetici() const { return rol == QLatin1String("yonetici"); }
};

struct YuklenenDosya {
    QString ad;
    QByteArray veri;
};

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
// Records a change: who, when, from where, what.
void kayitYaz(Veritabani& db, const Istek& i, const QString& islem, const QString& ayrinti);
// This thread's database connection.
Veritabani& vt(const Istek& i);

using Sayfa = std::function<Yanit(const Istek&)>;
struct Rota {
    QByteArray yontem;
    QString yol;
    Sayfa f;
    bool yonetici = false;   // only a yonetici may use it
};
const QList<Rota>& rotalar();

} // namespace dealer::konsol
