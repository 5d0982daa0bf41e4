#pragma once
// Ttumsiparisler ("Sipariş Hareketleri"): the customer's order lines of one stock, or of all (0).
#include "core/ayrinti.h"

namespace mivo {

class Ttumsiparisler : public TAyrintiPenceresi {
    Q_OBJECT
public:
    Ttumsiparisler(QWidget* sahip, const TSonucBilgisi& bilgi, std::unique_ptr<TSQLConnection> bagim, int stokno);

    void Getir();    // on its own connection, no retries: a failure is raised
    void Goster();   // left 50, top 50, screen − 100 by screen − 150

    const TSonucBilgisi& bilgi;
    const int stokno;

private:
    std::unique_ptr<TSQLConnection> bagim_;
};

// "Siparişleri Göster" (a stock) and "Tüm Siparişler" (0): type rules, load, show, free.
void TumSiparisleriGoster(AnaBaglam& b, QWidget* sahip, int stokno);

} // namespace mivo
