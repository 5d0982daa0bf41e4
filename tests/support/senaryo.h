#pragma once
// A scripted responder in place of the real dialogs: it records every dialog
// and answers from a queue (OK / the default button when the queue is empty).
#include "core/mesajkutusu.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

namespace mivotest {

class Senaryo : public mivo::DiyalogServisi {
public:
    int goster(const mivo::DiyalogIstegi& istek) override;
    QList<mivo::DiyalogIstegi> gorulen;
    QList<int> cevaplar;                                  // modal results to give, in order
    std::function<int(const mivo::DiyalogIstegi&)> kural; // or a rule, consulted first

    // Modal windows by object name or class name ("Tstokayarinti"); a window
    // no entry names is shown for real. The opening adverts that follow every
    // start-up against a seeded server are closed unless a test scripts them.
    QHash<QString, std::function<int(QDialog&)>> pencereler{
        {QStringLiteral("Tacilisreklam"), [](QDialog&) { return int(QDialog::Rejected); }}};
    int modal(QDialog& d) override;
    QStringList acilanPencereler;                         // class names, in order

    // Hand-overs to the desktop: recorded, never opened.
    QList<QUrl> acilanlar;
    bool masaustuAcilir = true;   // false: a desktop with no program for the file
    bool gercekMasaustu = false;  // true: handed to the real desktop (its opener), and recorded
    bool masaustuAc(const QUrl& u) override
    {
        acilanlar << u;
        return gercekMasaustu ? DiyalogServisi::masaustuAc(u) : masaustuAcilir;
    }
    // Programs started: the program first, then its arguments; recorded, never started.
    QList<QStringList> calistirilanlar;
    bool programCalistir(const QString& p, const QStringList& a) override { calistirilanlar << (QStringList{p} + a); return true; }

    QStringList metinler() const;
    void temizle() { gorulen.clear(); cevaplar.clear(); acilanPencereler.clear(); acilanlar.clear(); calistirilanlar.clear(); }
};

// Installs a fresh scripted responder for the life of the returned object.
struct SenaryoKur {
    SenaryoKur();
    ~SenaryoKur();
    std::shared_ptr<Senaryo> s;
    Senaryo* operator->() { return s.get(); }
};

} // namespace mivotest
