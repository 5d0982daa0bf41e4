#pragma once
// The floors a server figure is set against, measured in the same run: the server's own
// search query through SQLite's C API, and a connect-per-call echo.
#include "dealer/methods/stoklistesi.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "server/baglanti.h"
#include "yuk.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <thread>
#include <vector>

// The server's search SQL for `metin`, as it runs it.
inline dealer::SorguMetni AramaSorgusu(const QString& dosya, const QString& metin)
{
    dealer::Veritabani db(dealer::VeritabaniAyari{dosya});
    db.semaKur();
    return dealer::stokAramaSql(db, metin, 10000);
}

// That query on a connection of its own, prepared once, every column of every row read
// (texts as UTF-8, numbers as stored). Median of `tekrar` runs, in ms.
inline double SqlTabaniMs(const QString& dosya, const dealer::SorguMetni& m, int tekrar, int* satir = nullptr)
{
    if (dealer::VeritabaniAyari{dosya}.postgres()) return -1;   // the floor is SQLite's
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(dosya.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    sqlite3_exec(h, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, m.sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(h));
        sqlite3_close(h);
        return -1;
    }
    std::vector<double> t;
    size_t bayt = 0;
    for (int k = 0; k < tekrar; ++k) {
        QElapsedTimer z;
        z.start();
        for (int i = 0; i < m.p.size(); ++i) {
            const QVariant& v = m.p[i];
            if (v.typeId() == QMetaType::QString) {
                const QByteArray u = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            }
        }
        int n = 0;
        const int nc = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < nc; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_TEXT: bayt += size_t(sqlite3_column_bytes(st, c)) + (sqlite3_column_text(st, c) ? 1 : 0); break;
                case SQLITE_FLOAT: bayt += sqlite3_column_double(st, c) > 0; break;
                default: bayt += size_t(sqlite3_column_int64(st, c) & 1);
                }
            }
        }
        sqlite3_reset(st);
        t.push_back(z.nsecsElapsed() / 1e6);
        if (satir) *satir = n;
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    std::sort(t.begin(), t.end());
    if (bayt == 1) std::fputc(' ', stderr);   // the reads are not optimised away
    return t[t.size() / 2];
}

// Connect, EchoString, close, by `n` callers for `sn` seconds: calls/s.
inline double EchoTabani(int port, int n, int sn)
{
    return YukOlc(n, sn, [port] {
               mivo::TSQLConnection c;
               c.HostName = QStringLiteral("127.0.0.1");
               c.Port = QString::number(port);
               c.Open();
               c.Execute({QStringLiteral("TServerMethods1.EchoString"), {protocol::Value::string(QStringLiteral("MON-415"))}});
               return true;
           }).cagriSn;
}

// One request on a new connection: ms to the answer's first byte and to its last; the payload into yuk.
inline std::pair<double, double> IlkVeSonBayt(int port, const protocol::Request& r, QByteArray* yuk = nullptr)
{
    QTcpSocket s;
    QElapsedTimer z;
    z.start();
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!s.waitForConnected(5000)) return {-1, -1};
    s.write(protocol::frame(protocol::encodeRequest(r)));
    s.flush();
    double ilk = -1;
    protocol::FrameDecoder dec;
    while (s.waitForReadyRead(30000)) {
        if (ilk < 0) ilk = z.nsecsElapsed() / 1e6;
        const QByteArray b = s.readAll();
        dec.feed(b.constData(), b.size());
        if (auto p = dec.next()) {
            const double son = z.nsecsElapsed() / 1e6;
            if (yuk) *yuk = *p;
            return {ilk, son};
        }
    }
    return {ilk, -1};
}
