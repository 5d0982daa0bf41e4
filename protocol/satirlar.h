#pragma once
// The rows of a row set, stored flat: one cell array for the whole table and one buffer
// for its texts. A text stays UTF-8 until somebody reads its cell; numbers sit in the cell
// itself. A 10,000 × 33 answer is then two allocations instead of a third of a million.
#include <QByteArray>
#include <QSharedData>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <string_view>

namespace protocol {

class Satirlar;

namespace detail {
// One cell of a Satirlar: 16 bytes, whatever it holds.
struct Hucre {
    enum Tur : quint8 { Bos, Int, Uzun, Ondalik, Mantik, Metin, Diger };
    Tur tur = Bos;
    quint32 uzunluk = 0;   // Metin: bytes
    union {
        qint64 i = 0;      // Int, Uzun, Mantik; Metin: offset in metin; Diger: index in diger
        double d;
    };
};
static_assert(sizeof(Hucre) == 16);

// Walks a row's cells or a store's rows by index, each read by value.
template <class K, class V>
class SiraGezgini {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = V;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = V;
    SiraGezgini(const K* k, qsizetype i) : k_(k), i_(i) {}
    V operator*() const { return k_->at(i_); }
    SiraGezgini& operator++() { ++i_; return *this; }
    bool operator==(const SiraGezgini& o) const { return i_ == o.i_; }
    bool operator!=(const SiraGezgini& o) const { return i_ != o.i_; }

private:
    const K* k_;
    qsizetype i_;
};
static_assert(std::is_trivially_copyable_v<Hucre>);

// The cells of a store, in memory of their own: grown by realloc (large blocks move without a
// copy) and, while a decoder fills them, never cleared first.
class HucreDizisi {
public:
    HucreDizisi() = default;
    HucreDizisi(const HucreDizisi& o);
    HucreDizisi(HucreDizisi&& o) noexcept : p_(o.p_), n_(o.n_), kap_(o.kap_) { o.p_ = nullptr; o.n_ = o.kap_ = 0; }
    HucreDizisi& operator=(HucreDizisi o) noexcept
    {
        std::swap(p_, o.p_);
        std::swap(n_, o.n_);
        std::swap(kap_, o.kap_);
        return *this;
    }
    ~HucreDizisi() { std::free(p_); }

    qsizetype size() const { return n_; }
    qsizetype capacity() const { return kap_; }
    Hucre* data() { return p_; }
    const Hucre* data() const { return p_; }
    Hucre& operator[](qsizetype i) { return p_[i]; }
    const Hucre& operator[](qsizetype i) const { return p_[i]; }

    void reserve(qsizetype n) { if (n > kap_) ayir(n); }
    void resize(qsizetype n);                 // new cells are null
    void push_back(const Hucre& h)
    {
        if (n_ == kap_) ayir(qMax<qsizetype>(kap_ * 2, 16));
        p_[n_++] = h;
    }
    void append(const Hucre* b, const Hucre* e);
    void remove(qsizetype i, qsizetype k);
    // The first n cells were written through data(): they count now. The spare room is given back.
    void yazildi(qsizetype n);

private:
    void ayir(qsizetype kap);
    Hucre* p_ = nullptr;
    qsizetype n_ = 0, kap_ = 0;
};
} // namespace detail

// One row of a Satirlar, read by value. Writing goes through the store (hucreYaz).
class Satir {
public:
    Satir(const Satirlar* s, qsizetype r) : s_(s), r_(r) {}
    qsizetype size() const;
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    // const: assigning to the copy a read returns would be lost without a word.
    const QVariant operator[](qsizetype c) const { return value(c); }
    const QVariant at(qsizetype c) const { return value(c); }
    QVariant value(qsizetype c) const;
    QVector<QVariant> toVector() const;
    QVector<QVariant> mid(qsizetype pos, qsizetype n = -1) const;
    operator QVector<QVariant>() const { return toVector(); }

    using const_iterator = detail::SiraGezgini<Satir, QVariant>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    const Satirlar* s_;
    qsizetype r_;
};

class Satirlar {
    using Hucre = detail::Hucre;
    struct Veri : QSharedData {
        detail::HucreDizisi hucre;  // satir × genislik
        QVector<qint32> boy;        // each row's own size
        QByteArray metin;
        QVector<QVariant> diger;
        qsizetype satir = 0;
        int genislik = 0;
    };

public:
    Satirlar();
    Satirlar(std::initializer_list<QVector<QVariant>> rows);
    Satirlar(const QVector<QVector<QVariant>>& rows);

    qsizetype size() const { return d_->satir; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }
    // Cells kept per row: the widest row so far. A row's own size may be less; past it, cells read null.
    int genislik() const { return d_->genislik; }
    qsizetype satirBoyu(qsizetype r) const { return r >= 0 && r < size() ? d_->boy[r] : 0; }

    Satir operator[](qsizetype r) const { return Satir(this, r); }
    Satir at(qsizetype r) const { return Satir(this, r); }
    Satir value(qsizetype r) const { return Satir(this, r); }   // out of range: an empty row
    Satir first() const { return Satir(this, 0); }
    Satir last() const { return Satir(this, size() - 1); }

    QVariant hucre(qsizetype r, qsizetype c) const;
    // A text cell's UTF-8 bytes without making a QString; false for any other cell.
    bool metinBaytlari(qsizetype r, qsizetype c, std::string_view& out) const;
    void hucreYaz(qsizetype r, qsizetype c, const QVariant& v);   // widens the rows when c is past them

    void append(const QVector<QVariant>& row);
    void push_back(const QVector<QVariant>& row) { append(row); }
    Satirlar& operator<<(const QVector<QVariant>& row) { append(row); return *this; }
    void removeAt(qsizetype r);
    void clear();
    void reserve(qsizetype rows, int genislik = 0);
    void genislet(int n);   // every row gets at least n cells, the new ones null

    // Fills an empty store with rows of exactly `genislik` cells, at the pace the decoder reads them.
    // Rows finished before an exception stay; a half-filled row is dropped.
    class Doldurucu {
    public:
        Doldurucu(Satirlar& s, qsizetype satir, int genislik, qsizetype metinBaytTahmini);
        ~Doldurucu();
        Doldurucu(const Doldurucu&) = delete;
        Doldurucu& operator=(const Doldurucu&) = delete;
        void bos() { yeni(); }
        void tam(qint64 v, bool uzun) { Hucre& h = yeni(); h.tur = uzun ? Hucre::Uzun : Hucre::Int; h.i = v; }
        void ondalik(double v) { Hucre& h = yeni(); h.tur = Hucre::Ondalik; h.d = v; }
        void mantik(bool v) { Hucre& h = yeni(); h.tur = Hucre::Mantik; h.i = v; }
        void metin(std::string_view u)
        {
            if (qsizetype(u.size()) > mKap_ - mBoy_) metinYeri(qsizetype(u.size()));
            std::memcpy(m_ + mBoy_, u.data(), u.size());
            Hucre& h = yeni();
            h.tur = Hucre::Metin;
            h.i = mBoy_;
            h.uzunluk = quint32(u.size());
            mBoy_ += qsizetype(u.size());
        }
        void diger(const QVariant& v);   // dates, blobs: kept as they are
        void satirBitti() { ++satir_; }
        // Room for about this many more rows, cells and texts alike, judged by the rows so far.
        void yerAyir(qsizetype satir);

    private:
        Hucre& yeni()
        {
            if (n_ == kap_) hucreYeri();
            Hucre& h = p_[n_++];
            h = Hucre{};
            return h;
        }
        void hucreYeri();
        void metinYeri(qsizetype n);
        Veri& d_;
        int genislik_;
        Hucre* p_ = nullptr;
        qsizetype n_ = 0, kap_ = 0, satir_ = 0;
        char* m_ = nullptr;
        qsizetype mBoy_ = 0, mKap_ = 0;
    };

    using const_iterator = detail::SiraGezgini<Satirlar, Satir>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const Satirlar& a, const Satirlar& b);
    friend bool operator!=(const Satirlar& a, const Satirlar& b) { return !(a == b); }

private:
    static Hucre yap(Veri& d, const QVariant& v);
    QSharedDataPointer<Veri> d_;
    friend class Satir;
};

} // namespace protocol

