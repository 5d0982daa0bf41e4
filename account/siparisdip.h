#pragma once
// The lower panel of the order windows (order detail, open balances): the order's
// information, the two messages and the totals with each line's own VAT.
#include "core/sepethesap.h"
#include "protocol/baglantiu.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace mivo {

class TSiparisDipPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TSiparisDipPaneli(QWidget* parent = nullptr);

    // Labels and memos from the footer record; the seller-note block only when its
    // trimmed text is not empty (whoever fills the record blanks it for customers).
    void DipBilgileriYaz(const TSiparisDipAyrinti& asagi);
    // The five totals; the grand total in "#,###,##00.00".
    void ToplamlariYaz(const SepetToplamlari& t);
    void Temizle();

    QLabel *_sipdurun, *_teslimcinsi, *_kargocinsi, *_kargo, *_veren;
    QPlainTextEdit *_sizin, *_bizim;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;

    QSize sizeHint() const override;          // as tall as the value boxes need
    QSize minimumSizeHint() const override;   // never lower: the totals are shown whole

private:
    QWidget *bilgi_ = nullptr, *tutar_ = nullptr;
};

// "----------------------" (22 hyphens), "Satıcı Notu:" and the note, under the dealer's note.
QString BizimNotuMetni(const QString& bizimMesaj, const QString& saticiNotu);

} // namespace mivo
