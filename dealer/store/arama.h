#pragma once
// Stock search: the folded search text, its words, and the SQL that finds them.
#include "dealer/store/veritabani.h"
#include "protocol/katla.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace dealer {

// Upper case with the Turkish letters folded to plain Latin ones: the form
// every search column is stored in and every search text is compared in.
inline QString katla(const QString& s) { return mivo::Katla(s); }
// The folded text without blanks and the usual code separators (- . / _).
QString kodSade(const QString& s);

// The search column of a stock (or any record) from its codes and names.
QString aramaMetni(const QStringList& kodlar, const QStringList& adlar);

// A parsed search text: every word must occur, or the whole text written without
// separators (a code typed with blanks) must.
struct Arama {
    QStringList kelimeler;   // folded words
    QString sade;            // kodSade of the whole text; empty when the same as the one word
    bool bos() const { return kelimeler.isEmpty(); }
};
Arama aramaCoz(const QString& metin);
// LIKE pattern of a word, with % _ and \ escaped (used with ESCAPE '\').
QString likeKalip(const QString& kelime);
// The FTS5 MATCH expression for the words of at least three letters; empty when none.
QString ftsIfadesi(const Arama& a);

// SQL condition "(arama LIKE ? ESCAPE '\' AND ...) OR arama LIKE ?" over column `sutun`, and its parameters.
QString aramaKosulu(const Arama& a, const QString& sutun, QVariantList& params);

// Stock search over codes, barcodes, OEM numbers and names: "FROM ... WHERE ..." over the stocks
// (alias s) that match, and its parameters; false for a text with no words.
bool stokAramaKaynagi(Veritabani& db, const QString& metin, QString& kaynak, QVariantList& params);

// Names in Turkish alphabetical order (Ç after C, Ğ after G, I before İ, Ö after O, Ş after S, Ü after U),
// letter case aside: every list the server sorts by name (reports, the customer selection, the console).
bool turkceOnce(const QString& a, const QString& b);

} // namespace dealer
