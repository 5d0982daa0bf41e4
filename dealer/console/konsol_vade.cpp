// The console's Vadeler: each customer's overdue balance, and the overdue limit the dealer sets for him
// (over it a representative's order confirmation asks once more).
#include "dealer/console/konsol_ic.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "dealer/methods/vade.h"

#include <QUrlQuery>
#include <cmath>

namespace dealer::konsol {

namespace {

// "1.250,50", "1250,5", "1250.5": as the dealer types an amount; nothing else.
std::optional<double> tutarOku(QString s)
{
    // Spaces are removed first, so "1 250,50" is accepted. An empty field reads as 0, which means
    // no limit.
    s = s.trimmed().remove(QLatin1Char(' '));
    if (s.isEmpty()) return 0.0;
    // When a comma is present it marks the decimals, so every dot is a thousands separator:
    // "1.250,50" becomes "1250.50". Without a comma a dot is the decimal point, so "1250.5" stays
    // as it is.
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double x = s.toDouble(&ok);
    // Rejects unparsable text, NaN, infinity, negatives and anything from 1e12 up. Zero remains
    // allowed.
    if (!ok || !std::isfinite(x) || x < 0 || x >= 1e12) return std::nullopt;
    return x;
}

// Searches by exact code or by a substring of the upper-cased name and shows at most 200 customers
// in code order. For each customer, vadeDurumu computes the balance and the overdue amount as of
// today.
Yanit vadeler(const Istek& i)
{
    Veritabani& db = vt(i);
    const QString aranan = i.sorgu.value(QStringLiteral("cari")).trimmed();
    QString sql = QStringLiteral("SELECT c.id, c.kod, c.adi, c.vade, c.vadelimit, COALESCE(sa.adi, '') FROM cari c "
                                 "LEFT JOIN satici sa ON sa.id = c.satici_id");
    QVariantList p;
    if (!aranan.isEmpty()) {
        sql += QStringLiteral(" WHERE c.kod = ? OR UPPER(c.adi) LIKE ? ESCAPE '\\'");
        // The search text is upper-cased with the Turkish locale, so "i" matches "İ". It is
        // wrapped in % on both sides for a contains match against UPPER(c.adi).
        p << aranan << QLatin1Char('%') + likeKalip(QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(aranan)) + QLatin1Char('%');
    }
    sql += QStringLiteral(" ORDER BY c.kod LIMIT 200");
    struct C { qint64 id; QString kod, adi; int vade; double limit; QString temsilci; };
    QVector<C> cariler;
    {
        // The inner scope ends this query before the per-customer vadeDurumu calls query the same
        // database.
        QSqlQuery q = db.sorgu(sql, p);
        while (q.next())
            cariler.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                               q.value(4).toDouble(), q.value(5).toString()});
    }
    QString g = QStringLiteral("<form method=\"get\" action=\"/vadeler\" class=\"suzgec\"><label>Cari (kod veya ad)"
                               "<input name=\"cari\" value=\"%1\"></label> <button type=\"submit\">Ara</button></form>"
                               "<p>Vade limiti 0 ise sınır yoktur. Vadesi geçen bakiye limiti aşan bir cari için temsilcinin "
                               "sipariş onayı bir kez daha sorar.</p>")
                    .arg(k(aranan));
    g += QStringLiteral("<table><tr><th>Cari Kod</th><th>Cari Adı</th><th>Temsilci</th><th>Vade</th><th>Bakiye</th>"
                        "<th>Vadesi Geçen</th><th>Vade Limiti</th></tr>");
    const QDate bugun = QDate::currentDate();
    for (const C& c : cariler) {
        const VadeDurumu d = vadeDurumu(db, c.id, c.vade, bugun);
        // A limit of 0 never marks a row. With a limit of 10000 and 12500 overdue, the row turns
        // red and bold.
        const bool asti = c.limit > 0 && d.gecen > c.limit;
        g += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4</td><td>%5 gün</td><td class=\"s\">%6</td>"
                            "<td class=\"s\">%7</td><td><form method=\"post\" action=\"/vadeler/limit\" class=\"satir\">%8"
                            "<input type=\"hidden\" name=\"kod\" value=\"%9\"><input name=\"limit\" value=\"%10\" size=\"10\"> "
                            "<button type=\"submit\">Kaydet</button></form></td></tr>")
                 .arg(asti ? QStringLiteral(" style=\"color:#b00000;font-weight:bold\"") : QString(), k(c.kod), k(c.adi), k(c.temsilci))
                 .arg(c.vade)
                 .arg(tutar(d.bakiye), tutar(d.gecen), belirtecAlani(i), k(c.kod), sayiMetni(c.limit));
    }
    g += QStringLiteral("</table>");
    if (cariler.isEmpty()) g += QStringLiteral("<p>Cari bulunamadı.</p>");
    return html(i, QStringLiteral("Vadeler"), g);
}

// Saves one customer's limit inside db.islem. Any affected-row count other than exactly 1 is
// reported as a missing customer with status 404.
Yanit limitKaydet(const Istek& i)
{
    const QString kod = i.form.value(QStringLiteral("kod")).trimmed();
    const std::optional<double> limit = tutarOku(i.form.value(QStringLiteral("limit")));
    if (!limit) hata(QStringLiteral("Geçersiz vade limiti; 0 veya bir tutar yazın (ör. 25.000,00)."));
    Veritabani& db = vt(i);
    int n = 0;
    db.islem([&] {
        n = db.sorgu(QStringLiteral("UPDATE cari SET vadelimit = ? WHERE kod = ?"), {*limit, kod}).numRowsAffected();
    });
    if (n != 1) hata(QStringLiteral("%1 kodlu cari yok.").arg(kod), 404);
    kayitYaz(db, i, QStringLiteral("Vade limiti"), QStringLiteral("Cari %1: %2").arg(kod, sayiMetni(*limit)));
    // Redirects back to the page filtered by this customer's code, so the saved row is the one
    // shown.
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("cari"), kod);
    return Yanit::yonlendir(QStringLiteral("/vadeler?") + q.toString(QUrl::FullyEncoded),
                            QStringLiteral("%1 carisinin vade limiti kaydedildi.").arg(kod));
}

} // namespace

QList<Rota> vadeSayfalari()
{
    return {
        {"GET", QStringLiteral("/vadeler"), vadeler},
        {"POST", QStringLiteral("/vadeler/limit"), limitKaydet},
    };
}

} // namespace dealer::konsol
