/*
 * Runs the dialog that sends a B2B account request or a password-change request to the server as a
 * mail. Yeni and Ac both build the same form. Ac also fills the name fields from the copied result
 * info, then asks the server for this computer's registered details. Each factory sets durum after
 * construction, and Button2Click reads it to choose the mail subject. Every server call goes
 * through a cloned connection, con. After the required-field check passes, Gonder sends all
 * fields, with the user name and password in their login form.
 */
#include "kullanicikayit.h"
#include "login/kimlik.h"
#include "login/girisform.h"
#include "protocol/sifre.h"
#include "gonderkapat.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "protocol/mobilstokunit.h"
#include "server/servermethods.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

namespace {

QLineEdit* kutu(const char* ad, int genislik)
{
    auto* e = Adli(ad, new QLineEdit);
    e->setFixedWidth(genislik);
    return e;
}

// The user name and password as the login will type them: every letter upper case while typed,
// so the form shows what the account will store.
QLineEdit* buyukKutu(const char* ad, int genislik)
{
    // The cast lets Adli and the caller treat the upper-casing edit as a plain QLineEdit.
    auto* e = Adli(ad, static_cast<QLineEdit*>(new TBuyukHarfEdit));
    e->setFixedWidth(genislik);
    return e;
}

QLabel* etiket(const QString& metin)
{
    auto* l = new QLabel(metin);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* baslikEtiketi(const QString& metin)
{
    auto* l = new QLabel(metin);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-size: 15px; padding: 6px;"));
    return l;
}

} // namespace

Tkullanicikayit::Tkullanicikayit(QWidget* AOwner, TSQLConnection& _c, const TSonucBilgisi& _b) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("kullanicikayit"));
    const QFont f = PikselYazi("Tahoma", 13, true);
    setFont(f);
    resize(705, 514);

    // The dialog works on its own clone rather than on the caller's connection. The catch in
    // Button2Click closes only this clone.
    con = _c.CloneConnection();
    Bilgim.Kopyala(_b);
    // This computer's id is shown at the top and sent as the key of both the details lookup and
    // the mail.
    _idsi = BilgisayarIdAl();

    auto* dikey = new QVBoxLayout(this);
    lblid = Adli("lblid", new QLabel(QStringLiteral("Bilgisayar ID: ") + _idsi));
    lblid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dikey->addWidget(lblid);

    auto* izgara = new QGridLayout;
    // Column 2 stays empty and takes all the spare width, so labels and fields keep their fixed
    // widths on the left.
    izgara->setColumnStretch(2, 1);
    int satir = 0;
    // tek, cift and bolum share the satir counter by reference, and each call fills the next grid
    // row. Their order below is the on-screen order. bolum spans all three columns.
    auto tek = [&](const QString& e, QLineEdit* k) {
        izgara->addWidget(etiket(e), satir, 0);
        izgara->addWidget(k, satir, 1, Qt::AlignLeft);
        ++satir;
    };
    auto cift = [&](const QString& e, QLineEdit* a, QLineEdit* b) {
        izgara->addWidget(etiket(e), satir, 0);
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(36);
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        izgara->addLayout(h, satir, 1);
        ++satir;
    };
    auto bolum = [&](const QString& b) {
        izgara->addWidget(baslikEtiketi(b), satir, 0, 1, 3);
        ++satir;
    };

    firmaadi = kutu("firmaadi", 502);
    adres1 = kutu("adres1", 502);
    adres2 = kutu("adres2", 502);
    ilce = kutu("ilce", 233);
    sehir = kutu("sehir", 233);
    telefon = kutu("telefon", 233);
    fax = kutu("fax", 233);
    vd = kutu("vd", 233);
    vn = kutu("vn", 233);
    yetkili = kutu("yetkili", 502);
    kullaniciadi = buyukKutu("kullaniciadi", 502);
    sifre = buyukKutu("sifre", 502);   // typed in clear on purpose: the dealer reads it
    mail = kutu("mail", 502);
    kargoambar = kutu("kargoambar", 502);

    bolum(QStringLiteral("Firma Bilgileri"));
    tek(QStringLiteral("Firma Adı:"), firmaadi);
    tek(QStringLiteral("Adres:"), adres1);
    tek(QStringLiteral("Adres2:"), adres2);
    cift(QStringLiteral("İlçe/Şehir:"), ilce, sehir);
    cift(QStringLiteral("Telefon/Fax:"), telefon, fax);
    cift(QStringLiteral("Vergi Dairesi / No:"), vd, vn);
    bolum(QStringLiteral("Kullanıcı Bilgileri"));
    tek(QStringLiteral("Yetkili:"), yetkili);
    tek(QStringLiteral("Kullanıcı Adı:"), kullaniciadi);
    tek(QStringLiteral("Şifre:"), sifre);
    tek(QStringLiteral("Mail:"), mail);
    tek(QStringLiteral("Kargo Ambar:"), kargoambar);
    dikey->addLayout(izgara);
    dikey->addStretch(1);

    GonderKapatEkle(dikey, Button2, Button1, QSize(110, 32));

    // Chains the focus order field by field in on-screen order, ending with Gönder and then Kapat.
    QWidget* onceki = firmaadi;
    for (QWidget* w : std::initializer_list<QWidget*>{adres1, adres2, ilce, sehir, telefon, fax, vd, vn, yetkili,
                                                      kullaniciadi, sifre, mail, kargoambar, Button2, Button1}) {
        setTabOrder(onceki, w);
        onceki = w;
    }
    connect(Button2, &QPushButton::clicked, this, &Tkullanicikayit::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tkullanicikayit::Button1Click);
    firmaadi->setFocus();
}

Tkullanicikayit::~Tkullanicikayit() = default;

std::unique_ptr<Tkullanicikayit> Tkullanicikayit::Yeni(QWidget* AOwner, TSQLConnection& _c, const TSonucBilgisi& _b)
{
    std::unique_ptr<Tkullanicikayit> k(new Tkullanicikayit(AOwner, _c, _b));
    k->setWindowTitle(QStringLiteral("B2B İstek Formu"));
    k->durum = tyeni;
    return k;
}

std::unique_ptr<Tkullanicikayit> Tkullanicikayit::Ac(QWidget* AOwner, TSQLConnection& _c, const TSonucBilgisi& _b)
{
    std::unique_ptr<Tkullanicikayit> k(new Tkullanicikayit(AOwner, _c, _b));
    // Bilgim was copied in the constructor, so the account name and the company name are already
    // available here. The server lookup fills only the address, phone and tax fields.
    k->kullaniciadi->setText(k->Bilgim.ADI());
    k->firmaadi->setText(k->Bilgim.CariAdi());
    k->BilgileriGetir();
    k->setWindowTitle(QStringLiteral("Şifre Değiştirme İsteği"));
    k->durum = teski;
    return k;
}

void Tkullanicikayit::BilgileriGetir()
{
    SunucudaCalistir(*con, [this](TServerMethods1Client& p) {
        // The 0 and this computer's id select the record to show. A null answer leaves the fields
        // as typed or empty.
        const TMobilCariBilgisi* m = p.MobilCariBilgisiGetir(0, _idsi);
        if (!m) return;   // nothing registered: the fields stay empty
        adres1->setText(m->ADRES1());
        adres2->setText(m->ADRES2());
        ilce->setText(m->ILCE());
        sehir->setText(m->SEHIR());
        telefon->setText(m->TEL1());
        fax->setText(m->FAX1());
        vd->setText(m->VERGIDAIRESI());
        vn->setText(m->VERGINO());
    });
}

bool Tkullanicikayit::KayitKontrol()
{
    // Only these fields are required; adres2, fax, vd, vn and kargoambar may stay empty. Input
    // made only of spaces counts as empty. The first empty field in list order gets focus with its
    // text selected, then its warning is shown.
    const struct {
        QLineEdit* e;
        const char* mesaj;
    } zorunlu[] = {
        {firmaadi, "Firma Adı boş olamaz !"}, {adres1, "Adres boş olamaz !"},
        {ilce, "İlçe Adı boş olamaz !"},      {sehir, "Şehir Adı boş olamaz !"},
        {telefon, "Telefon  boş olamaz !"},   {yetkili, "Yetkili  boş olamaz !"},
        {kullaniciadi, "Kullanıcı  boş olamaz !"}, {sifre, "Şifre  boş olamaz !"},
        {mail, "Mail  boş olamaz !"},
    };
    for (const auto& z : zorunlu) {
        if (!z.e->text().trimmed().isEmpty()) continue;
        z.e->selectAll();
        z.e->setFocus();
        MesajKutusu(QString::fromUtf8(z.mesaj), mtWarning, {mbOK}, mbOK);
        return false;
    }
    return true;
}

void Tkullanicikayit::Button2Click()
{
    if (!KayitKontrol()) return;
    // An error of the call goes to the general error report, with no confirmation.
    try {
        // durum was set by the factory: tyeni sends the new-user subject, anything else the
        // password-change subject.
        if (durum == tyeni) YeniKayitGonder();
        else SifreIstegiGonder();
    } catch (const std::exception& e) {
        // The clone is closed before the report is shown.
        con->Close();
        HataRaporu(KullaniciMetni(e));
    }
}

// Closing needs no confirmation, and whatever was typed is discarded.
void Tkullanicikayit::Button1Click() { done(mrCancel); }

void Tkullanicikayit::YeniKayitGonder() { Gonder(QStringLiteral("B2B Yeni Kullanıcı İstek")); }

void Tkullanicikayit::SifreIstegiGonder() { Gonder(QStringLiteral("Şifre Değiştirme İsteği")); }

void Tkullanicikayit::Gonder(const QString& konu)
{
    const bool gitti = SunucudaCalistir(*con, [&](TServerMethods1Client& p) {
        // The user name and password go through GirisHarfleri, the same upper-case form the login
        // produces, so the stored account matches what will be typed. The other fields are sent
        // exactly as entered.
        p.MailGonserCari(_idsi, konu, firmaadi->text(), adres1->text(), adres2->text(), ilce->text(), sehir->text(),
                         telefon->text(), fax->text(), vd->text(), vn->text(), yetkili->text(),
                         protocol::GirisHarfleri(kullaniciadi->text()), protocol::GirisHarfleri(sifre->text()), mail->text(),
                         kargoambar->text());
    });
    // When SunucudaCalistir reports false, no confirmation is shown and the dialog stays open.
    if (!gitti) return;
    MesajKutusu(QStringLiteral("İsteğiniz Gönderildi!"), mtInformation, {mbOK}, mbOK);
}

} // namespace mivo
