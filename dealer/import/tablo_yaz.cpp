// The table import, last stage: the search texts of new rows, then one short transaction.
#include "dealer/import/tablo.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "protocol/katla.h"

#include <algorithm>

namespace dealer::tablo {
namespace {

// Encodes one code point as UTF-8: one byte below 0x80, two below 0x800, three below 0x10000, four
// otherwise. For example, U+00E7 becomes 0xC3 0xA7.
void utf8Yaz(std::string& m, char32_t c)
{
    if (c < 0x80) m += char(c);
    else if (c < 0x800) { m += char(0xC0 | (c >> 6)); m += char(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) { m += char(0xE0 | (c >> 12)); m += char(0x80 | ((c >> 6) & 0x3F)); m += char(0x80 | (c & 0x3F)); }
    else { m += char(0xF0 | (c >> 18)); m += char(0x80 | ((c >> 12) & 0x3F)); m += char(0x80 | ((c >> 6) & 0x3F)); m += char(0x80 | (c & 0x3F)); }
}

// aramaMetni straight from the UTF-8 columns, without a QString per value: folded, blanks run together,
// codes also without their separators. False on a byte sequence it does not know (then aramaMetni).
bool hizliAramaMetni(const std::vector<Sutun>& sutunlar, const std::vector<int>& kodYeri, const std::vector<int>& adYeri, size_t r,
                     std::string& m)
{
    // m belongs to the caller and is reused for every row, so its buffer is kept between rows.
    m.clear();
    bool iyi = true;
    // sade appends one value. It adds a separating space if m already has text, then the value's
    // folded characters, with blank runs turned into one space and leading and trailing blanks
    // dropped.
    auto sade = [&](std::string_view v, bool kod) {
        const size_t bas = m.size();
        if (!m.empty()) m += ' ';
        const size_t katlanmis = m.size();
        bool arada = false, yazildi = false;
        for (size_t i = 0; i < v.size();) {
            const unsigned char b = static_cast<unsigned char>(v[i]);
            char32_t c;
            int n;
            // The byte count is taken from the lead byte. If a lead byte's sequence would run past
            // the value's end, or a byte fits no pattern, iyi becomes false and the value stops
            // there.
            if (b < 0x80) { c = b; n = 1; }
            else if ((b & 0xE0) == 0xC0 && i + 1 < v.size()) { c = ((b & 0x1F) << 6) | (v[i + 1] & 0x3F); n = 2; }
            else if ((b & 0xF0) == 0xE0 && i + 2 < v.size()) { c = ((b & 0x0F) << 12) | ((v[i + 1] & 0x3F) << 6) | (v[i + 2] & 0x3F); n = 3; }
            else if ((b & 0xF8) == 0xF0 && i + 3 < v.size()) {
                c = ((b & 0x07) << 18) | ((v[i + 1] & 0x3F) << 12) | ((v[i + 2] & 0x3F) << 6) | (v[i + 3] & 0x3F);
                n = 4;
            } else { iyi = false; return; }
            i += size_t(n);
            // A blank only sets arada once something has been written. Leading blanks therefore
            // vanish, and a run of blanks becomes one space before the next character.
            if (c > 0xFFFF ? false : QChar::isSpace(c)) { arada = yazildi; continue; }
            if (arada) m += ' ';
            arada = false;
            yazildi = true;
            utf8Yaz(m, mivo::Katla(c));
        }
        // A value made only of blanks also takes back its separating space, leaving m as it was
        // before.
        if (!yazildi) { m.resize(bas); return; }
        if (!kod) return;
        // For a code, the folded text is repeated without spaces, '-', '.', '/' and '_', but only
        // when that changes it. "ab-12" gives "ab-12 ab12", while "ab12" stays single.
        std::string s;
        for (size_t i = katlanmis; i < m.size(); ++i) {
            const char c = m[i];
            if (c != ' ' && c != '-' && c != '.' && c != '/' && c != '_') s += c;
        }
        if (s != std::string_view(m).substr(katlanmis)) {
            m += ' ';
            m += s;
        }
    };
    // Names are appended first and codes after them, whatever their order in the type's search
    // lists.
    for (const int x : adYeri)
        if (x >= 0) sade(sutunlar[size_t(x)].deger(r), false);
    for (const int x : kodYeri)
        if (x >= 0) sade(sutunlar[size_t(x)].deger(r), true);
    return iyi;
}

} // namespace

// Runs after karsilastir has decided each row. Search texts are built outside the transaction,
// then every insert, update and deactivation happens in one db.islem call.
void TabloAktarimi::yaz()
{
    // The search text of each new row, still before the write.
    Sutun yeniArama;
    if (aramali) {
        std::vector<int> kodYeri, adYeri;
        for (const QString& a : tur->aramaKodlari) kodYeri.push_back(yeri(a));
        for (const QString& a : tur->aramaAdlari) adYeri.push_back(yeri(a));
        std::string m;
        for (size_t r = 0; r < n; ++r) {
            // Stored rows get an empty placeholder so that yeniArama stays indexed by file row
            // like the other columns. Their changed search texts come from aramaDegisen instead.
            if (mevcutId[r]) {
                yeniArama.metinEkle({});
                continue;
            }
            if (hizliAramaMetni(sutunlar, kodYeri, adYeri, r, m)) {
                yeniArama.metinEkle(m);
                continue;
            }
            // Fallback through QString and aramaMetni when the fast path meets bytes it cannot
            // decode. A search column that the file lacks counts as empty.
            QStringList kodlar, adlar2;
            for (int i = 0; i < aramaSutunlari.size(); ++i) {
                const int x = yeri(aramaSutunlari[i]);
                (i < tur->aramaKodlari.size() ? kodlar : adlar2) << (x >= 0 ? qs(sutunlar[size_t(x)].deger(r)) : QString());
            }
            yeniArama.metinEkle(aramaMetni(kodlar, adlar2).toStdString());
        }
    }
    // Only stocks with an oem1 column have an oemYeri; that value is also written as oemno for new
    // rows.
    const int oemYeri = stok ? yeri(QStringLiteral("oem1")) : -1;
    const std::string bugunMetni = bugun().toStdString();
    // Changed rows in the order of their ids: the table's pages one after another.
    std::vector<std::pair<qint64, int>> guncellenecek;
    // Only rows that are stored and differ get updated. Sorting the pairs orders them by id.
    for (size_t r = 0; r < n; ++r)
        if (mevcutId[r] && degisti[r]) guncellenecek.push_back({mevcutId[r], int(r)});
    std::sort(guncellenecek.begin(), guncellenecek.end());
    // The map holds pointers into aramaDegisen, which is not changed during the write.
    std::unordered_map<qint64, const AramaDegisimi*> aramaHaritasi;
    for (const AramaDegisimi& a : aramaDegisen) aramaHaritasi.emplace(a.id, &a);

    // Insert columns come in this order: the named fields as in secim, then eklenme, arama and
    // oemno. Both binders below follow the same order.
    QStringList ekSutun = secim;
    if (stok) ekSutun << QStringLiteral("eklenme");
    if (aramali) ekSutun << QStringLiteral("arama");
    if (oemYeri >= 0) ekSutun << QStringLiteral("oemno");
    // Defaults for the empty numbers of new rows: kdv gets 18, durum gets 1, and every other field
    // gets 0.
    auto varsayilan = [](const Alan& a) {
        return QLatin1String(a.ad) == QLatin1String("kdv") ? 18.0 : QLatin1String(a.ad) == QLatin1String("durum") ? 1.0 : 0.0;
    };
    const qint64 toplam = qint64(yeni + guncellenecek.size() + pasifler.size());
    qint64 yapilan = 0;
    // Progress is reported every 4096 steps, so 10,000 rows report at 4096 and 8192. The call
    // after the write reports the full total.
    auto ilerle = [&] {
        ++yapilan;
        if (secenek.ilerleme && (yapilan % 4096 == 0)) secenek.ilerleme(yapilan, toplam);
    };
    // The transaction is skipped only when nothing is inserted, updated or deactivated and the
    // type has no after-steps.
    const bool yazilacak = yeni || !guncellenecek.empty() || !pasifler.empty() || !tur->sonra.isEmpty() || tur->sonraIslev;

    // The write: short, everything decided.
    if (yazilacak) db.islem([&] {
        yapilan = 0;
        std::vector<double> olusanId(size_t(adlanan.size()), 0);
        std::vector<std::unordered_map<std::string, qint64>> olusan(size_t(adlanan.size()));
        // Missing referenced codes are inserted first, one row each. Their new ids are kept by
        // code so the rows below can point at them.
        for (int x = 0; x < adlanan.size(); ++x) {
            const Alan& a = tur->alanlar[adlanan[x]];
            for (const QString& kod : olusacak[size_t(x)])
                olusan[size_t(x)][kod.toStdString()] =
                    db.ekle(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(a.referans), QLatin1String(a.referansKod)), {kod});
        }
        // A negative slot, the -1 set by denetle, marks a code created in this transaction; its id
        // is looked up in olusan.
        auto referansId = [&](int x, size_t r) -> qint64 {
            const Sutun& s = sutunlar[size_t(x)];
            if (s.sayi[r] >= 0) return qint64(s.sayi[r]);
            return olusan[size_t(x)][std::string(s.deger(r))];
        };
        // This is the highest id before the insert. The bulk statements below treat id > sonId as
        // the rows this import added.
        const qint64 sonId = db.tekDeger(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM %1").arg(tablo)).toLongLong();
        if (!db.postgres()) {
            // Stocks that are most of the table afterwards go in without their indexes and the code table's
            // trigger: each is built once from the finished rows, a sort instead of 500,000 scattered inserts.
            const bool cogu = stok && yeni >= 50000 && yeni >= saklanan;
            QStringList dizinler;
            if (cogu) {
                // Each index's name and defining SQL are saved, so the index can be dropped now
                // and recreated from that SQL after the insert.
                QSqlQuery q = db.sorgu(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'stok' "
                                                      "AND sql IS NOT NULL"));
                QStringList adlar;
                while (q.next()) {
                    adlar << q.value(0).toString();
                    dizinler << q.value(1).toString();
                }
                for (const QString& ad : adlar) db.calistir(QStringLiteral("DROP INDEX \"%1\"").arg(ad));
                db.calistir(QStringLiteral("DROP TRIGGER IF EXISTS stok_kodsira_ekle"));
            }
            if (yeni) {
                QStringList degerler;
                // One placeholder per named field, plus one per extra column after secim.
                for (int x = 0; x < adlanan.size(); ++x) degerler << QStringLiteral("?");
                for (int i = int(secim.size()); i < ekSutun.size(); ++i) degerler << QStringLiteral("?");
                LiteKomut ekle(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, ekSutun.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", "))));
                for (size_t r = 0; r < n; ++r) {
                    if (mevcutId[r]) continue;
                    for (int x = 0; x < adlanan.size(); ++x) {
                        const Alan& a = tur->alanlar[adlanan[x]];
                        const Sutun& s = sutunlar[size_t(x)];
                        // Each value is bound by field type. An empty reference or date binds
                        // NULL, and an empty number binds its default.
                        if (a.referans) s.bos[r] ? ekle.bos() : ekle.tam(referansId(x, r));
                        else if (a.tur == AlanTuru::Metin) ekle.metin(s.deger(r));
                        else if (a.tur == AlanTuru::Tarih) s.bos[r] ? ekle.bos() : ekle.metin(s.deger(r));
                        else if (a.tur == AlanTuru::Tam) ekle.tam(qint64(s.bos[r] ? varsayilan(a) : s.sayi[r]));
                        else ekle.sayi(s.bos[r] ? varsayilan(a) : s.sayi[r]);
                    }
                    if (stok) ekle.metin(bugunMetni);
                    if (aramali) ekle.metin(yeniArama.deger(r));
                    if (oemYeri >= 0) ekle.metin(sutunlar[size_t(oemYeri)].deger(r));
                    ekle.calistir();
                    ilerle();
                }
                // The code table is filled in one statement for the new ids, then its trigger and
                // the saved indexes are recreated.
                if (cogu) {
                    db.calistir(QStringLiteral("INSERT OR REPLACE INTO stok_kodsira (id, kod) SELECT id, kod FROM stok WHERE id > ?"), {sonId});
                    db.calistir(stokKodsiraEkleTetigi());
                    for (const QString& sql : dizinler) db.calistir(sql);
                }
                // The trigram index in one statement: a statement per row made it flush its pending terms every row.
                // When the new rows are most of the index, its segments are merged once at the end instead of
                // level by level on the way.
                if (cogu) db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('automerge', 0)"));
                if (stok) {
                    // The pending terms kept in memory up to 256 MB instead of 1 MB: far fewer segments to
                    // write and merge (the index of 200,000 stocks built in 4.5 s instead of 8 s). Back to the
                    // default afterwards, so the server's own small writes keep their small buffer.
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('hashsize', 268435456)"));
                    // The new rows' search texts go into stok_fts with the stock id as rowid.
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (rowid, arama) SELECT id, arama FROM stok WHERE id > ?"), {sonId});
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('hashsize', 1048576)"));
                }
                if (cogu) {
                    // After the bulk load, the index is optimized and automerge is set to 4.
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts) VALUES ('optimize')"));
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('automerge', 4)"));
                }
            }
            if (!guncellenecek.empty()) {
                QStringList esit;
                // COALESCE keeps the stored value when the bound value is NULL, so empty numbers,
                // dates and references leave their column as it is. Text is always bound, so an
                // empty text clears its column.
                for (int x = nk; x < adlanan.size(); ++x) esit << secim[x] + QStringLiteral(" = COALESCE(?, ") + secim[x] + QLatin1Char(')');
                if (aramali) esit << QStringLiteral("arama = COALESCE(?, arama)");
                LiteKomut guncelle(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(tablo, esit.join(QStringLiteral(", "))));
                // Full-text entries change only for stocks whose search text changed: the old
                // entry is deleted using its old text, then the new one is inserted.
                std::optional<LiteKomut> ftsSil, ftsEkle;
                if (stok && !aramaDegisen.empty()) {
                    ftsSil.emplace(db, QStringLiteral("INSERT INTO stok_fts (stok_fts, rowid, arama) VALUES ('delete', ?, ?)"));
                    ftsEkle.emplace(db, QStringLiteral("INSERT INTO stok_fts (rowid, arama) VALUES (?, ?)"));
                }
                for (const auto& [id, ri] : guncellenecek) {
                    const size_t r = size_t(ri);
                    for (int x = nk; x < adlanan.size(); ++x) {
                        const Alan& a = tur->alanlar[adlanan[x]];
                        const Sutun& s = sutunlar[size_t(x)];
                        if (a.tur == AlanTuru::Metin && !a.referans) guncelle.metin(s.deger(r));
                        else if (s.bos[r]) guncelle.bos();
                        else if (a.referans) guncelle.tam(referansId(x, r));
                        else if (a.tur == AlanTuru::Tarih) guncelle.metin(s.deger(r));
                        else if (a.tur == AlanTuru::Tam) guncelle.tam(qint64(s.sayi[r]));
                        else guncelle.sayi(s.sayi[r]);
                    }
                    const auto ad = aramaHaritasi.find(id);
                    // Binding NULL for arama keeps the stored search text through COALESCE.
                    if (aramali) ad == aramaHaritasi.end() ? guncelle.bos() : guncelle.metin(ad->second->yeni);
                    guncelle.tam(id);
                    guncelle.calistir();
                    if (ftsSil && ad != aramaHaritasi.end()) {
                        ftsSil->tam(id);
                        ftsSil->metin(ad->second->eski);
                        ftsSil->calistir();
                        ftsEkle->tam(id);
                        ftsEkle->metin(ad->second->yeni);
                        ftsEkle->calistir();
                    }
                    ilerle();
                }
            }
            if (!pasifler.empty()) {
                // Stored stocks that the file does not name, collected in pasifler, are
                // deactivated and their remaining quantity is set to zero.
                LiteKomut p(db, QStringLiteral("UPDATE stok SET durum = 0, kalan = 0 WHERE id = ?"));
                for (qint64 id : pasifler) {
                    p.tam(id);
                    p.calistir();
                    ilerle();
                }
            }
        } else {
            // PostgreSQL: the rows in large statements, not a round trip each. The trigram index takes the
            // new rows' entries into its pending list, sorted in once at the end instead of page by page.
            db.calistir(QStringLiteral("SET LOCAL gin_pending_list_limit = '512MB'"));
            db.calistir(QStringLiteral("SET LOCAL maintenance_work_mem = '256MB'"));
            // Batches hold 2000 rows each, so 4,500 new rows go out as three INSERTs of 2,000,
            // 2,000 and 500 rows.
            constexpr size_t kParti = 2000;
            std::string sql;
            // gonder runs the collected SQL text, then empties it. A failure throws
            // VeritabaniHatasi carrying the error and the table name.
            auto gonder = [&] {
                QSqlQuery q(db.db());
                if (!q.exec(QString::fromStdString(sql)))
                    throw VeritabaniHatasi((q.lastError().text() + QStringLiteral(" in a statement of ") + tablo).toStdString());
                sql.clear();
            };
            // deger appends one SQL literal. For a new row an empty number becomes its default;
            // for an update it becomes NULL so that COALESCE keeps the stored value. Empty
            // references and dates are NULL in both cases.
            auto deger = [&](int x, size_t r, bool yeniSatir) {
                const Alan& a = tur->alanlar[adlanan[x]];
                const Sutun& s = sutunlar[size_t(x)];
                if (a.tur == AlanTuru::Metin && !a.referans) pgMetin(sql, s.deger(r));
                else if (s.bos[r] && (!yeniSatir || a.referans || a.tur == AlanTuru::Tarih)) sql += "NULL";
                else if (a.referans) sql += std::to_string(referansId(x, r));
                else if (a.tur == AlanTuru::Tarih) pgMetin(sql, s.deger(r));
                else if (a.tur == AlanTuru::Tam) sql += std::to_string(qint64(s.bos[r] ? varsayilan(a) : s.sayi[r]));
                else {
                    sayiYaz(sql, s.bos[r] ? varsayilan(a) : s.sayi[r]);
                    sql += "::float8";
                }
            };
            if (yeni) {
                const std::string bas = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tablo, ekSutun.join(QStringLiteral(", "))).toStdString();
                size_t parti = 0;
                for (size_t r = 0; r < n; ++r) {
                    if (mevcutId[r]) continue;
                    // The first row of a batch opens with the INSERT head, later rows with "),(",
                    // and ')' closes the batch before it is sent.
                    sql += parti ? "),(" : bas + "(";
                    for (int x = 0; x < adlanan.size(); ++x) {
                        if (x) sql += ',';
                        deger(x, r, true);
                    }
                    if (stok) { sql += ','; pgMetin(sql, bugunMetni); }
                    if (aramali) { sql += ','; pgMetin(sql, yeniArama.deger(r)); }
                    if (oemYeri >= 0) { sql += ','; pgMetin(sql, sutunlar[size_t(oemYeri)].deger(r)); }
                    ilerle();
                    if (++parti == kParti) { sql += ')'; gonder(); parti = 0; }
                }
                if (parti) { sql += ')'; gonder(); }
            }
            if (!guncellenecek.empty()) {
                // Into a temporary table in large statements, then one UPDATE … FROM.
                QStringList tanim{QStringLiteral("id BIGINT")}, esit;
                for (int x = nk; x < adlanan.size(); ++x) {
                    const Alan& a = tur->alanlar[adlanan[x]];
                    // Temporary column types follow the field types. Columns are named c plus the
                    // field's position, such as c3, matching the SET list.
                    const QString tip = a.referans || a.tur == AlanTuru::Tam ? QStringLiteral("BIGINT")
                                        : a.tur == AlanTuru::Sayi           ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("TEXT");
                    tanim << QStringLiteral("c%1 %2").arg(x).arg(tip);
                    esit << QStringLiteral("%1 = COALESCE(d.c%2, t.%1)").arg(secim[x]).arg(x);
                }
                if (aramali) {
                    tanim << QStringLiteral("arama TEXT");
                    esit << QStringLiteral("arama = COALESCE(d.arama, t.arama)");
                }
                // ON COMMIT DROP removes the table when the transaction ends.
                db.calistir(QStringLiteral("CREATE TEMP TABLE aktarim_degisen (%1) ON COMMIT DROP").arg(tanim.join(QStringLiteral(", "))));
                size_t parti = 0;
                for (const auto& [id, ri] : guncellenecek) {
                    const size_t r = size_t(ri);
                    sql += parti ? "),(" : "INSERT INTO aktarim_degisen VALUES (";
                    sql += std::to_string(id);
                    for (int x = nk; x < adlanan.size(); ++x) {
                        sql += ',';
                        deger(x, r, false);
                    }
                    if (aramali) {
                        sql += ',';
                        const auto ad = aramaHaritasi.find(id);
                        if (ad == aramaHaritasi.end()) sql += "NULL";
                        else pgMetin(sql, ad->second->yeni);
                    }
                    ilerle();
                    if (++parti == kParti) { sql += ')'; gonder(); parti = 0; }
                }
                if (parti) { sql += ')'; gonder(); }
                db.calistir(QStringLiteral("UPDATE %1 t SET %2 FROM aktarim_degisen d WHERE t.id = d.id").arg(tablo, esit.join(QStringLiteral(", "))));
            }
            // Deactivations are sent as IN lists of up to 2000 ids per statement.
            for (size_t i = 0; i < pasifler.size(); i += kParti) {
                sql = "UPDATE stok SET durum = 0, kalan = 0 WHERE id IN (";
                for (size_t j = i; j < pasifler.size() && j < i + kParti; ++j) {
                    if (j > i) sql += ',';
                    sql += std::to_string(pasifler[j]);
                    ilerle();
                }
                sql += ')';
                gonder();
            }
        }
        // gin_clean_pending_list moves stok_arama_trgm's pending entries into the index inside the
        // same transaction.
        if (db.postgres() && stok && (yeni || !guncellenecek.empty()))
            db.calistir(QStringLiteral("SELECT gin_clean_pending_list(c.oid) FROM pg_class c WHERE c.relname = 'stok_arama_trgm'"));
        // The other name of a stock's first OEM number, as the lists show it.
        if (stok && oemYeri >= 0 && !guncellenecek.empty()) db.calistir(QStringLiteral("UPDATE stok SET oemno = oem1 WHERE oemno <> oem1"));
        // The type's after-statements run after all writes, inside the same transaction.
        for (const QString& x : tur->sonra) db.calistir(x);
        if (tur->sonraIslev) {
            QSet<QString> anahtarSet;
            // sonraIslev receives every row's displayed key, including rows that did not change.
            for (size_t r = 0; r < n; ++r) anahtarSet.insert(anahtarYazisi(r));
            tur->sonraIslev(db, anahtarSet);
        }
    });
    if (secenek.ilerleme) secenek.ilerleme(toplam, toplam);
    // ANALYZE runs after the commit, for PostgreSQL only, when more than 1000 rows were inserted
    // or changed.
    if (db.postgres() && yeni + degisen > 1000) db.calistir(QStringLiteral("ANALYZE ") + tablo);
    sonuc.basarili = true;
}

} // namespace dealer::tablo
