/*
 * Keeps a table of QVariant cells compactly. Every row has genislik slots in one flat cell array,
 * and boy holds each row's used width. Texts are UTF-8 bytes appended to one shared buffer and
 * referenced by offset and length, while values of any other type go into a side vector. Satir
 * reads one row through its owning table. Doldurucu fills a fresh table by writing cells straight
 * into reserved room and sets the final sizes only in its destructor. HucreDizisi is the raw
 * growable array under the cells and moves them with memcpy.
 */
#include "satirlar.h"

#include <QDate>
#include <limits>
#include <new>

namespace protocol {

namespace detail {

// An empty source leaves this array with no block; otherwise exactly n_ cells are copied byte for
// byte.
HucreDizisi::HucreDizisi(const HucreDizisi& o)
{
    if (o.n_ == 0) return;
    ayir(o.n_);
    std::memcpy(p_, o.p_, size_t(o.n_) * sizeof(Hucre));
    n_ = o.n_;
}

void HucreDizisi::ayir(qsizetype kap)
{
    // A fresh block, not realloc: glibc grows a block in place by taking new pages from the
    // system and gives them back on free, so a table decoded again and again would fault them
    // in every time. A fresh block of the same size is served from what the last table freed.
    // The whole old room is copied: a filler may have written past size().
    auto* y = static_cast<Hucre*>(std::malloc(size_t(qMax<qsizetype>(kap, 1)) * sizeof(Hucre)));
    if (!y) throw std::bad_alloc();
    // When shrinking, only the first kap cells survive, so callers never shrink below size().
    if (p_) std::memcpy(y, p_, size_t(qMin(kap, kap_)) * sizeof(Hucre));
    std::free(p_);
    p_ = y;
    kap_ = kap;
}

void HucreDizisi::resize(qsizetype n)
{
    reserve(n);
    // New slots are Hucre{}, the same null cell yap returns for an invalid or null variant.
    for (qsizetype i = n_; i < n; ++i) p_[i] = Hucre{};
    n_ = n;
}

void HucreDizisi::append(const Hucre* b, const Hucre* e)
{
    const qsizetype k = e - b;
    reserve(n_ + k);
    if (k) std::memcpy(p_ + n_, b, size_t(k) * sizeof(Hucre));
    n_ += k;
}

// There is no range check; removeAt passes a valid row range.
void HucreDizisi::remove(qsizetype i, qsizetype k)
{
    std::memmove(p_ + i, p_ + i + k, size_t(n_ - i - k) * sizeof(Hucre));
    n_ -= k;
}

void HucreDizisi::yazildi(qsizetype n)
{
    n_ = n;
    // Example: 1000 cells written into room for 3000 gives 3000 > 1000+250+1024 = 2274, so the
    // block is cut to 1000 cells; room for 2000 would be kept.
    if (kap_ > n_ + n_ / 4 + 1024) ayir(n_);   // an estimate far too high gives its room back
}

} // namespace detail

qsizetype Satir::size() const { return s_->satirBoyu(r_); }

QVariant Satir::value(qsizetype c) const { return s_->hucre(r_, c); }

QVector<QVariant> Satir::toVector() const
{
    QVector<QVariant> v;
    const qsizetype n = size();
    v.reserve(n);
    for (qsizetype c = 0; c < n; ++c) v.push_back(value(c));
    return v;
}

QVector<QVariant> Satir::mid(qsizetype pos, qsizetype n) const
{
    // A negative n means up to the row's end. Example: size 5, pos 3, n 10 gives columns 3 and 4.
    const qsizetype son = n < 0 ? size() : qMin(size(), pos + n);
    QVector<QVariant> v;
    for (qsizetype c = qMax<qsizetype>(pos, 0); c < son; ++c) v.push_back(value(c));
    return v;
}

Satirlar::Satirlar() : d_(new Veri) {}

Satirlar::Satirlar(const QVector<QVector<QVariant>>& rows) : d_(new Veri)
{
    for (const auto& r : rows) append(r);
}

Satirlar::Satirlar(std::initializer_list<QVector<QVariant>> rows) : d_(new Veri)
{
    for (const auto& r : rows) append(r);
}

QVariant Satirlar::hucre(qsizetype r, qsizetype c) const
{
    const Veri& d = *d_;
    // A column past the row's own length reads as null, even though the padded slot exists.
    if (r < 0 || r >= d.satir || c < 0 || c >= d.boy[r]) return {};
    const Hucre& h = d.hucre[r * d.genislik + c];
    switch (h.tur) {
    case Hucre::Bos: return {};
    // Int and Uzun share the 64-bit i; the tag restores the variant type that was stored.
    case Hucre::Int: return QVariant(int(h.i));
    case Hucre::Uzun: return QVariant(qlonglong(h.i));
    case Hucre::Ondalik: return QVariant(h.d);
    case Hucre::Mantik: return QVariant(h.i != 0);
    case Hucre::Metin: return QVariant(QString::fromUtf8(d.metin.constData() + h.i, qsizetype(h.uzunluk)));
    case Hucre::Diger: return d.diger[h.i];
    }
    return {};
}

bool Satirlar::metinBaytlari(qsizetype r, qsizetype c, std::string_view& out) const
{
    const Veri& d = *d_;
    if (r < 0 || r >= d.satir || c < 0 || c >= d.boy[r]) return false;
    const Hucre& h = d.hucre[r * d.genislik + c];
    if (h.tur != Hucre::Metin) return false;
    // The view points into the table's text buffer, so it is only good while that buffer is
    // neither grown nor replaced.
    out = std::string_view(d.metin.constData() + h.i, h.uzunluk);
    return true;
}

Satirlar::Hucre Satirlar::yap(Veri& d, const QVariant& v)
{
    Hucre h;
    if (!v.isValid() || v.isNull()) return h;
    switch (v.typeId()) {
    case QMetaType::Int: h.tur = Hucre::Int; h.i = v.toInt(); break;
    case QMetaType::LongLong: h.tur = Hucre::Uzun; h.i = v.toLongLong(); break;
    case QMetaType::Double: h.tur = Hucre::Ondalik; h.d = v.toDouble(); break;
    case QMetaType::Bool: h.tur = Hucre::Mantik; h.i = v.toBool(); break;
    case QMetaType::QString: {
        const QByteArray b = v.toString().toUtf8();
        h.tur = Hucre::Metin;
        // The offset is taken before the append, so h.i is where this text begins.
        h.i = d.metin.size();
        h.uzunluk = quint32(b.size());
        d.metin += b;
        break;
    }
    default:
        // Anything else keeps its own type (a QDate stays a QDate, a uint a uint).
        h.tur = Hucre::Diger;
        h.i = d.diger.size();
        d.diger.push_back(v);
    }
    return h;
}

void Satirlar::hucreYaz(qsizetype r, qsizetype c, const QVariant& v)
{
    // c is capped so that int(c) + 1 cannot overflow when the table widens.
    if (r < 0 || r >= size() || c < 0 || c > std::numeric_limits<int>::max() - 1) return;
    if (c >= genislik()) genislet(int(c) + 1);
    Veri& d = *d_;
    // An overwritten text's bytes stay in the buffer until the table is cleared; edits are few.
    d.hucre[r * d.genislik + c] = yap(d, v);
    // Writing past a row's length lengthens that row; the cells skipped in between stay null.
    d.boy[r] = qMax(d.boy[r], qint32(c + 1));
}

void Satirlar::append(const QVector<QVariant>& row)
{
    Veri& d = *d_;
    const int n = int(row.size());
    if (n > d.genislik) genislet(n);
    for (const QVariant& v : row) d.hucre.push_back(yap(d, v));
    // The row is padded to the full width so that cell r, c stays at r * genislik + c.
    d.hucre.resize(d.hucre.size() + (d.genislik - n));
    d.boy.push_back(n);
    ++d.satir;
}

Satirlar::Doldurucu::Doldurucu(Satirlar& s, qsizetype satir, int genislik, qsizetype metinBaytTahmini)
    : d_(*(s.d_ = new Veri)), genislik_(genislik)
{
    d_.genislik = genislik;
    // At least one cell is reserved, so data() gives a block even for an empty table.
    d_.hucre.reserve(qMax<qsizetype>(satir * genislik, 1));
    p_ = d_.hucre.data();
    kap_ = d_.hucre.capacity();
    metinYeri(metinBaytTahmini);
}

Satirlar::Doldurucu::~Doldurucu()
{
    // Every written row counts as full width.
    d_.hucre.yazildi(satir_ * genislik_);
    d_.boy = QVector<qint32>(satir_, genislik_);
    d_.satir = satir_;
    d_.metin.resize(mBoy_);
    // The text buffer is squeezed only when more than 64 KiB would be left unused.
    if (d_.metin.capacity() > mBoy_ + 65536) d_.metin.squeeze();
}

void Satirlar::Doldurucu::hucreYeri()
{
    // The cell room doubles, to at least 1024 cells.
    d_.hucre.reserve(qMax<qsizetype>(kap_ * 2, 1024));
    p_ = d_.hucre.data();
    kap_ = d_.hucre.capacity();
}

void Satirlar::Doldurucu::metinYeri(qsizetype n)
{
    // A new buffer rather than a resize, for the same reason as the cells (see HucreDizisi::ayir).
    QByteArray yeni(qMax(mKap_ * 2, mBoy_ + qMax<qsizetype>(n, 4096)), Qt::Uninitialized);
    if (mBoy_) std::memcpy(yeni.data(), m_, size_t(mBoy_));
    d_.metin = std::move(yeni);
    m_ = d_.metin.data();
    mKap_ = d_.metin.size();
}

void Satirlar::Doldurucu::yerAyir(qsizetype satir)
{
    // The text estimate averages over the rows written so far, so with none written there is
    // nothing to go by.
    if (satir_ == 0 || satir <= 0) return;
    const qsizetype hucre = n_ + satir * genislik_;
    if (hucre > kap_) {
        d_.hucre.reserve(hucre);
        p_ = d_.hucre.data();
        kap_ = d_.hucre.capacity();
    }
    // Example: 200 text bytes over 4 rows, then 6 more rows expected, gives 200 + 50 * 6 = 500
    // bytes.
    const qsizetype metin = mBoy_ + mBoy_ / satir_ * satir;
    if (metin > mKap_) metinYeri(metin - mBoy_);
}

void Satirlar::Doldurucu::diger(const QVariant& v)
{
    Hucre& h = yeni();
    h = yap(d_, v);
}

void Satirlar::genislet(int n)
{
    Veri& d = *d_;
    if (n <= d.genislik) return;
    // Widening rebuilds the array: each row is copied, then padded with null cells to the new
    // width.
    detail::HucreDizisi yeni;
    yeni.reserve(d.satir * n);
    for (qsizetype r = 0; r < d.satir; ++r) {
        const Hucre* bas = d.hucre.data() + r * d.genislik;
        yeni.append(bas, bas + d.genislik);
        yeni.resize(yeni.size() + (n - d.genislik));
    }
    d.hucre = std::move(yeni);
    d.genislik = n;
}

void Satirlar::removeAt(qsizetype r)
{
    if (r < 0 || r >= size()) return;
    Veri& d = *d_;
    // Removing a row drops its genislik cells; its texts and other values stay in their buffers.
    d.hucre.remove(r * d.genislik, d.genislik);
    d.boy.removeAt(r);
    --d.satir;
}

// Clearing swaps in a fresh Veri instead of emptying the old one in place.
void Satirlar::clear() { d_ = new Veri; }

void Satirlar::reserve(qsizetype rows, int genislik)
{
    Veri& d = *d_;
    // Room is reserved for the larger of the current and the requested width.
    d.hucre.reserve(rows * qMax(qMax(d.genislik, genislik), 1));
    d.boy.reserve(rows);
}

// Cells are compared through hucre, so equal values match whatever the storage. Rows padded to
// different widths still compare equal when their used lengths and values agree.
bool operator==(const Satirlar& a, const Satirlar& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype r = 0; r < a.size(); ++r) {
        if (a.satirBoyu(r) != b.satirBoyu(r)) return false;
        for (qsizetype c = 0; c < a.satirBoyu(r); ++c)
            if (a.hucre(r, c) != b.hucre(r, c)) return false;
    }
    return true;
}

} // namespace protocol
