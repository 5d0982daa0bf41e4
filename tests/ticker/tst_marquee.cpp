// The ticker: timer arming, properties, the tick's geometry and loop counting, the scrolled picture
// against a full repaint, rendering once, links under the mouse, and the timer thread under load.
#include "controls/marquee.h"
#include "support/olcum.h"
#include "controls/kaynaklar.h"
#include "controls/skin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

using namespace mivo;

namespace {

// A shown ticker that moves only when the test ticks it.
struct Kurulum {
    QWidget pencere;
    TRealTimeMarquee* m;
    explicit Kurulum(QSize boyut = {300, 24})
    {
        m = new TRealTimeMarquee(&pencere);
        m->ElleIlerlet(true);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(10);
        m->setFont(f);
        m->SetColor(Qt::white);
        m->resize(boyut);
        pencere.resize(boyut + QSize(20, 20));
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    }
    TMarqueeItem* ekle(const QString& metin, TMarqueeStyle stil = msText)
    {
        TMarqueeItem* it = m->Items()->Add();
        it->SetText(metin);
        it->SetStyle(stil);
        return it;
    }
    // One tick, armed as the timer would be.
    void tik(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            if (!m->Durum().TimerArmed) return;
            m->TimerTick();
        }
    }
};

QImage tamBoyama(TRealTimeMarquee* m)
{
    m->Invalidate();
    return m->Goruntu();
}

} // namespace

class TstMarquee : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void varsayilanlar()
    {
        TRealTimeMarquee m;
        QCOMPARE(m.size(), QSize(200, 20));
        QCOMPARE(m.Active(), false);
        QCOMPARE(m.Interval(), 10u);
        QCOMPARE(m.Resolution(), 1u);
        QCOMPARE(m.Step(), 1);
        QCOMPARE(m.Spacing(), 100);
        QCOMPARE(m.LoopSpacing(), 100);
        QCOMPARE(m.NumLoops(), 0u);
        QCOMPARE(m.Orientation(), moHorizontal);
        QCOMPARE(m.LoopCount(), 0u);
        QCOMPARE(m.VisibleCount(), 0u);
    }

    void ozellikler()
    {
        TRealTimeMarquee m;
        m.SetStep(0);
        QCOMPARE(m.Step(), 1);
        m.SetStep(7);
        QCOMPARE(m.Step(), 7);
        m.SetStep(0);
        QCOMPARE(m.Step(), 1);
        m.SetInterval(0);
        QCOMPARE(m.Interval(), TRealTimeMarquee::MinPeriod);
        m.SetInterval(5'000'000);
        QCOMPARE(m.Interval(), TRealTimeMarquee::MaxPeriod);
        m.SetInterval(250);
        QCOMPARE(m.Interval(), 250u);
        QCOMPARE(m.Resolution(), 25u);
        m.SetSpacing(150);
        QCOMPARE(m.Spacing(), 100);
    }

    // No items: nothing armed; the first item starts an active ticker; the last one leaving stops it.
    void zamanlayiciKurulumu()
    {
        Kurulum k;
        k.m->SetActive(true);
        QVERIFY(!k.m->Durum().TimerArmed);
        k.ekle("Merhaba");
        QVERIFY(k.m->Durum().TimerArmed);
        k.m->SetActive(false);
        QVERIFY(!k.m->Durum().TimerArmed);
        k.m->SetActive(true);
        QVERIFY(k.m->Durum().TimerArmed);
        k.m->Items()->Delete(0);
        QVERIFY(!k.m->Durum().TimerArmed);
        // Not shown yet: no window, no timer.
        TRealTimeMarquee gizli;
        gizli.SetActive(true);
        gizli.Items()->Add()->SetText("x");
        QVERIFY(!gizli.Durum().TimerArmed);
    }

    // One counted loop of one item: it crosses once, one wrap, then inactive with the counts reset.
    void sayiliDongu()
    {
        Kurulum k;
        int sarma = 0;
        QThread* sarmaIpligi = nullptr;
        k.m->OnWrap = [&](TRealTimeMarquee*) {
            ++sarma;
            sarmaIpligi = QThread::currentThread();
        };
        k.m->SetNumLoops(1);
        k.m->SetStep(4);
        TMarqueeItem* it = k.ekle("Tek haber");
        k.m->SetActive(true);
        const int ext = it->Width();
        int tikler = 0;
        while (k.m->Durum().TimerArmed && tikler < 10000) {
            k.m->TimerTick();
            ++tikler;
            QCOMPARE(k.m->VisibleCount(), tikler * 4 < 300 + ext ? 1u : 0u);
        }
        QCOMPARE(tikler, (300 + ext + 3) / 4);
        QCoreApplication::processEvents();
        QCOMPARE(sarma, 1);
        QCOMPARE(sarmaIpligi, QThread::currentThread());
        QVERIFY(!k.m->Active());
        QCOMPARE(k.m->LoopCount(), 0u);
        QCOMPARE(k.m->Durum().LoopsStarted, 0u);
        // Only the background is left.
        const QImage img = k.m->Goruntu();
        QImage beyaz(img.size(), QImage::Format_RGB32);
        beyaz.fill(Qt::white);
        QCOMPARE(img, beyaz);
        // Active again starts over with the first item entering.
        k.m->SetActive(true);
        k.tik();
        QCOMPARE(k.m->Durum().NewestOffset, 4);
        QCOMPARE(k.m->Durum().LoopsStarted, 1u);
    }

    // Two loops of three items: wraps counted, the last loop lets nothing in after the last item.
    void ikiDongu()
    {
        Kurulum k;
        int sarma = 0;
        k.m->OnWrap = [&](TRealTimeMarquee*) { ++sarma; };
        k.m->SetNumLoops(2);
        k.m->SetStep(9);
        k.m->SetSpacing(10);
        k.m->SetLoopSpacing(20);
        for (auto s : {"bir", "iki", "üç"}) k.ekle(s);
        k.m->SetActive(true);
        quint32 enCok = 0;
        int tikler = 0;
        for (; k.m->Durum().TimerArmed && tikler < 10000; ++tikler) {
            k.m->TimerTick();
            enCok = std::max(enCok, k.m->Durum().LoopsStarted);
            if (k.m->LoopCount() == 1) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QCOMPARE(sarma, 2);
        QCOMPARE(enCok, 2u);
        QVERIFY(!k.m->Active());
        QCOMPARE(k.m->VisibleCount(), 0u);
    }

    // Spacing 100: the next item enters once the previous has travelled its extent plus a client width.
    void aralik_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::newRow("100") << 100;
        QTest::newRow("50") << 50;
        QTest::newRow("0") << 0;
    }
    void aralik()
    {
        QFETCH(int, spacing);
        Kurulum k;
        k.m->SetSpacing(spacing);
        TMarqueeItem* a = k.ekle("Birinci haber");
        k.ekle("İkinci");
        k.m->SetActive(true);
        const int bosluk = qRound(300 * spacing / 100.0);
        QCOMPARE(k.m->Durum().GapBetweenItems, bosluk);
        int tikler = 0;
        while (k.m->Durum().NewestIndex < 1 && tikler < 5000) {
            k.tik();
            ++tikler;
        }
        QCOMPARE(tikler, a->Width() + bosluk);
        QCOMPARE(k.m->Durum().NewestIndex, 1);
        QCOMPARE(k.m->Durum().NewestOffset, 0);
    }

    // A pending repaint makes the tick paint everything; otherwise it paints the uncovered strip.
    void bekleyenBoyama()
    {
        Kurulum k;
        k.m->SetStep(3);
        k.ekle("Kampanya");
        k.m->SetActive(true);
        k.tik(2);
        QCOMPARE(k.m->Durum().SonBoyanan, QRect(297, 0, 3, 24));
        k.m->Invalidate();
        k.tik();
        QCOMPARE(k.m->Durum().SonBoyanan, QRect(0, 0, 300, 24));
        k.tik();
        QCOMPARE(k.m->Durum().SonBoyanan, QRect(297, 0, 3, 24));
    }

    // The scrolled picture equals a full repaint in every direction, across item boundaries and wraps.
    void kaydirmaTutarli_data()
    {
        QTest::addColumn<int>("yon");  // 0 left, 1 right-to-left, 2 vertical
        QTest::addColumn<int>("adim");
        QTest::newRow("sola 1") << 0 << 1;
        QTest::newRow("sola 7") << 0 << 7;
        QTest::newRow("saga 3") << 1 << 3;
        QTest::newRow("dikey 2") << 2 << 2;
    }
    void kaydirmaTutarli()
    {
        QFETCH(int, yon);
        QFETCH(int, adim);
        Kurulum k(yon == 2 ? QSize(160, 90) : QSize(300, 24));
        if (yon == 1) k.m->setLayoutDirection(Qt::RightToLeft);
        if (yon == 2) k.m->SetOrientation(moVertical);
        k.m->SetStep(adim);
        k.m->SetSpacing(20);
        k.m->SetLoopSpacing(40);
        k.ekle("Yağ filtresi <b>%20</b> indirimli");
        k.ekle("<font color=red>Kırmızı</font> <i>fren</i> balatası", msHTML);
        k.ekle("Son haber")->SetAlignment(maRightOrBottom);
        k.m->SetActive(true);
        for (int tur = 0; tur < 12; ++tur) {
            k.tik(37);
            const QImage kaydirilan = k.m->Goruntu();
            const QImage tam = tamBoyama(k.m);
            QVERIFY2(kaydirilan == tam, qPrintable(QString("tur %1").arg(tur)));
        }
        QVERIFY(k.m->Durum().LoopsStarted >= 1);
    }

    // Items are rendered once and again only when what they depend on changes.
    void birKezCizilir()
    {
        Kurulum k;
        int cizim = 0;
        k.m->OnDrawItem = [&](TRealTimeMarquee* m, TMarqueeItem*, QImage& bmp) {
            ++cizim;
            bmp = QImage(40, 16, QImage::Format_RGB32);
            bmp.fill(Qt::blue);
            QVERIFY(m == k.m);
        };
        TMarqueeItem* resim = k.ekle("", msOwnerDraw);
        TMarqueeItem* yazi = k.ekle("Yazı");
        k.m->SetActive(true);
        k.tik(400);
        QCOMPARE(cizim, 1);
        QCOMPARE(resim->Width(), 40);
        QVERIFY(yazi->Prepared());
        yazi->SetAlignment(maLeftOrTop);  // horizontal: only moves
        QVERIFY(yazi->Prepared());
        const int w0 = yazi->Width();
        yazi->SetText("Başka bir yazı");
        QVERIFY(yazi->Width() > w0);
        QFont f = k.m->font();
        f.setPointSize(14);
        k.m->setFont(f);
        k.tik(5);
        QCOMPARE(cizim, 2);
        k.m->SetColor(Qt::yellow);
        k.tik(5);
        QCOMPARE(cizim, 3);
    }

    // Hovering a link shows the hand, also when the text moves under a still mouse; a click opens it.
    void baglanti()
    {
        Kurulum k;
        k.m->SetStep(2);
        TMarqueeItem* it = k.ekle("Duyuru: <a href=\"https://velmor.example/kampanya\">KAMPANYA</a> sonu", msHTML);
        QStringList acilan;
        k.m->OnLink = [&](TRealTimeMarquee*, const QString& l) { acilan << l; };
        k.m->SetActive(true);
        k.tik();
        QCOMPARE(it->Links().Count(), 1);
        const QRect alan = it->Links().Bounds(0);
        // Tick until the link's centre is at x = 150.
        const QPoint fare(150, 12);
        int tikler = 0;
        while (tikler < 2000) {
            const int x = 300 - k.m->Durum().NewestOffset;
            if (x + alan.center().x() <= 150) break;
            k.tik();
            ++tikler;
        }
        QEnterEvent gir(fare, fare, k.m->mapToGlobal(fare));
        QCoreApplication::sendEvent(k.m, &gir);
        QMouseEvent hareket(QEvent::MouseMove, fare, k.m->mapToGlobal(fare), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(k.m, &hareket);
        QCOMPARE(k.m->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(k.m->ActiveLink(), QString("https://velmor.example/kampanya"));
        QTest::mouseClick(k.m, Qt::LeftButton, {}, fare);
        QCOMPARE(acilan, QStringList{"https://velmor.example/kampanya"});
        // The mouse stays; the link moves away and the cursor follows.
        k.tik(alan.width() / 2 + 5);
        QCoreApplication::processEvents();
        QVERIFY(k.m->cursor().shape() != Qt::PointingHandCursor);
        QVERIFY(k.m->ActiveLink().isEmpty());
        QTest::mouseClick(k.m, Qt::LeftButton, {}, fare);
        QCOMPARE(acilan.size(), 1);
        QEvent cik(QEvent::Leave);
        QCoreApplication::sendEvent(k.m, &cik);
    }

    // A ticker whose weight comes from its window (a bold window font, the ticker's own family and
    // size): the styled pieces of its item sit side by side, as in the plain text, with no gaps.
    void mirasFontBoslukBirakmaz()
    {
        KaynaklariYukle();
        SkinSec(QString::fromLatin1(kOfficeSkin));   // the program's style sheet names the font family
        QWidget pencere;
        QFont kalin(QStringLiteral("DejaVu Sans"));
        kalin.setPixelSize(13);
        kalin.setBold(true);
        pencere.setFont(kalin);
        auto* m = new TRealTimeMarquee(&pencere);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(24);
        m->setFont(f);
        m->SetColor(Qt::white);
        m->resize(900, 40);
        pencere.resize(920, 60);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        auto sozcukler = [&](const QString& metin) {
            m->Items()->Clear();
            TMarqueeItem* it = m->Items()->Add();
            it->SetText(metin);
            it->SetStyle(msHTML);
            it->Prepare();
            return mivotest::Sozcukler(it->Bitmap());
        };
        const auto stilli = sozcukler(QStringLiteral("aa <b>bb</b> <font color=#C00000>cc</font> <a href=\"x\">dd</a> ee"));
        const auto sade = sozcukler(QStringLiteral("aa bb cc dd ee"));
        qApp->setStyleSheet(QString());
        QCOMPARE(sade.size(), 5);
        const QString fark = mivotest::BoslukFarki(stilli, sade);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    void resetVeDondurma()
    {
        Kurulum k;
        k.ekle("Bir");
        k.ekle("İki");
        k.m->SetSpacing(10);
        k.m->SetActive(true);
        k.tik(150);
        const auto once = k.m->Durum();
        k.m->SetActive(false);
        QVERIFY(!k.m->Durum().TimerArmed);
        k.m->SetActive(true);
        QCOMPARE(k.m->Durum().NewestOffset, once.NewestOffset);
        QCOMPARE(k.m->Durum().NewestIndex, once.NewestIndex);
        k.m->Reset();
        QCOMPARE(k.m->VisibleCount(), 0u);
        k.tik();
        QCOMPARE(k.m->Durum().NewestIndex, 0);
        QCOMPARE(k.m->Durum().NewestOffset, 1);
    }

    // Items change while showing: the recount keeps the picture consistent and the invariants hold.
    // Random edits while it runs, from fixed seeds so a failure can be run again.
    void degisiklikSayimi_data()
    {
        QTest::addColumn<quint32>("tohum");
        for (quint32 t = 1; t <= 150; ++t) QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void degisiklikSayimi()
    {
        QFETCH(quint32, tohum);
        Kurulum k;
        k.m->SetSpacing(5);
        k.m->SetLoopSpacing(5);
        k.m->SetStep(5);
        for (int i = 0; i < 6; ++i) k.ekle(QString("Haber %1").arg(i));
        k.m->SetActive(true);
        QRandomGenerator rg(tohum);
        auto* r = &rg;
        for (int tur = 0; tur < 300; ++tur) {
            k.tik(1 + r->bounded(20));
            const int n = k.m->Items()->Count();
            switch (r->bounded(6)) {
            case 0: if (n > 1) k.m->Items()->Delete(r->bounded(n)); break;
            case 1: k.m->Items()->Insert(r->bounded(n + 1))->SetText("Yeni"); break;
            case 2: if (n) k.m->Items()->Items(r->bounded(n))->SetText(QString("x").repeated(r->bounded(40))); break;
            case 3: k.m->SetSpacing(r->bounded(101)); break;
            case 4: k.m->resize(100 + r->bounded(300), 24); break;
            case 5: if (n) k.m->Items()->Items(r->bounded(n))->SetStyle(msHTML); break;
            }
            const auto d = k.m->Durum();
            const int m = k.m->Items()->Count();
            QVERIFY(d.NewestIndex >= 0 && d.NewestIndex < m);
            QVERIFY2(d.OldestIndex >= 0 && d.OldestIndex < m,
                     qPrintable(QString("round %1: oldest %2 of %3, visible %4").arg(tur).arg(d.OldestIndex).arg(m).arg(d.VisibleCount)));
            QVERIFY(d.VisibleCount <= 10000);
            QCOMPARE(k.m->Goruntu(), tamBoyama(k.m));
        }
    }

    void metinListesi()
    {
        TRealTimeMarquee m;
        m.Items()->LoadFromStrings({"bir", "<b>iki</b>", "üç"}, msHTML);
        QCOMPARE(m.Items()->Count(), 3);
        QCOMPARE(m.Items()->Items(1)->Style(), msHTML);
        QStringList l{"eski"};
        m.Items()->SaveToStrings(l);
        QCOMPARE(l, (QStringList{"bir", "<b>iki</b>", "üç"}));
        TRealTimeMarquee m2;
        m2.SetItems(*m.Items());
        QCOMPARE(m2.Items()->Count(), 3);
        QCOMPARE(m2.Items()->Items(2)->Text(), QString("üç"));
        QVERIFY(m2.Items()->Items(0)->Marquee() == &m2);
    }

    // Hostile HTML in an item: a megabyte, deep nesting, pictures that fail; the ticker keeps going.
    void dusmancaOge()
    {
        Kurulum k;
        k.m->SetStep(50);
        QString derin;
        for (int i = 0; i < 10000; ++i) derin += "<font size=+1>x";
        k.ekle(QString("Çok uzun haber ").repeated(70000), msHTML);
        k.ekle(QString("Düz ").repeated(300000));
        k.ekle(derin, msHTML);
        k.ekle("<img src=\"/yok/resim.png\"/><img src=\"/dev/zero\"/><img src=\"/proc/self/mem\" width=5/>"
               "<img src=\"/etc/passwd\"/>&#xZZ;&&&;;<a href=&amp>x</a>",
               msHTML);
        k.m->SetActive(true);
        QElapsedTimer t;
        t.start();
        k.tik(3000);
        QVERIFY(k.m->Items()->Items(0)->Width() <= 32000);
        QVERIFY(k.m->Items()->Items(1)->Width() <= 32000);
        qInfo("dusmanca ogeler: %lld ms", t.elapsed());
    }

    // The real timer thread: it ticks, draws and wraps while the user-interface thread changes
    // everything it may change; the window then goes away while it runs.
    void zamanlayiciIpligi()
    {
        auto* pencere = new QWidget;
        auto* m = new TRealTimeMarquee(pencere);
        m->resize(300, 24);
        m->SetInterval(1);
        m->SetStep(20);
        m->SetSpacing(0);
        m->SetLoopSpacing(0);
        int sarma = 0;
        bool uiIpligi = true;
        m->OnWrap = [&](TRealTimeMarquee*) {
            ++sarma;
            uiIpligi = uiIpligi && QThread::currentThread() == qApp->thread();
        };
        std::atomic<int> cizim{0};
        m->OnDrawItem = [&](TRealTimeMarquee*, TMarqueeItem*, QImage& bmp) {
            ++cizim;
            bmp = QImage(30, 10, QImage::Format_RGB32);
            bmp.fill(Qt::green);
        };
        std::atomic<int> kare{0};
        m->OnKareSunuldu = [&] { ++kare; };
        m->Items()->Add()->SetText("Birinci");
        m->Items()->Add()->SetStyle(msOwnerDraw);
        m->Items()->Add()->SetText("<b>Üçüncü</b> <a href=x>bağ</a>");
        m->Items()->Items(2)->SetStyle(msHTML);
        m->SetActive(true);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        QElapsedTimer t;
        t.start();
        auto* r = QRandomGenerator::global();
        while (t.elapsed() < 1500) {
            switch (r->bounded(8)) {
            case 0: m->Items()->Items(0)->SetText(QString("Haber %1").arg(r->bounded(1000))); break;
            case 1: m->resize(200 + r->bounded(200), 24); break;
            case 2: m->SetSpacing(r->bounded(50)); break;
            case 3: {
                QFont f = m->font();
                f.setPointSize(8 + r->bounded(6));
                m->setFont(f);
                break;
            }
            case 4: m->Items()->Add()->SetText("geçici"); break;
            case 5: if (m->Items()->Count() > 3) m->Items()->Delete(3); break;
            case 6: m->SetStep(1 + r->bounded(30)); break;
            case 7: m->Invalidate(); break;
            }
            QTest::qWait(2);
        }
        QVERIFY(sarma > 0);
        QVERIFY(uiIpligi);
        QVERIFY(kare > 50);
        QVERIFY(cizim > 0);
        QVERIFY(m->ZamanlayiciCpuNs() > 0);
        delete pencere;  // stops the thread while it runs
    }
};

QTEST_MAIN(TstMarquee)
#include "tst_marquee.moc"
