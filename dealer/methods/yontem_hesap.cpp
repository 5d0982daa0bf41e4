// The account of a computer at its login.
#include "dealer/admin/surum.h"
#include "dealer/store/satirlar.h"
#include "dealer/methods/yontemler.h"
#include "dealer/methods/yetki.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
#include "dealer/store/siparis_durum.h"

#include <algorithm>
#include <cmath>

using namespace dealer;
using protocol::Value;

// The account registered for a computer identifier. An unknown computer gets a record
// with nothing in it but the expected program version, so the login can check the
// version first and then offer the registration.
MIVO_YONTEM(BuyukGetir)
{
    mivo::TSonucBilgisi b;
    b.SetVersion(5);
    b.SetMusteriTipi(0);
    QSqlQuery q = c.db.sorgu(QStringLiteral(
        "SELECT h.id, h.adi, h.sifre, h.musteritipi, h.aktif, h.versiyon, h.mail, "
        "COALESCE(k.id, 0), COALESCE(k.kod, ''), COALESCE(k.adi, ''), "
        "COALESCE(s.id, 0), COALESCE(s.adi, ''), COALESCE(s.telefon, ''), COALESCE(s.mail, '') "
        "FROM hesap h LEFT JOIN cari k ON k.id = h.cari_id "
        "LEFT JOIN satici s ON s.id = COALESCE(h.satici_id, k.satici_id) "
        "WHERE h.bilgisayarid = ?"), {c.metin("idsi")});
    if (q.next()) {
        girisBasladi(c.metin("idsi"));
        b.SetBILGISAYARID(c.metin("idsi"));
        b.SetSirano(q.value(0).toInt());
        b.SetADI(q.value(1).toString());
        b.SetSIFRE(q.value(2).toString());
        b.SetMusteriTipi(q.value(3).toInt());
        b.SetAKTIF(q.value(4).toInt());
        b.SetVersion(q.value(5).toInt());
        b.SetKullanicimail(q.value(6).toString());
        b.SetCARINO(q.value(7).toInt());
        b.Setcarikod(q.value(8).toString());
        b.SetCariAdi(q.value(9).toString());
        b.SetSaticiNo(q.value(10).toInt());
        b.SetSaticiAdi(q.value(11).toString());
        b.SetSaticiTelefon(q.value(12).toString());
        b.SetSaticiMail(q.value(13).toString());
        b.SetVarmi(true);
    } else {
        basarisizlikBekle(QStringLiteral("BuyukGetir: unknown computer identifier"));
    }
    // The operator's "set-version" holds for every computer, known or not.
    if (const int v = beklenenVersiyon(c.db); v > 0) b.SetVersion(v);
    c.nesne(&b);
}
