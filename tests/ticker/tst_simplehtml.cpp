// One-line HTML: parsing, entities, styles, layout, pictures, links and hostile input.
#include "controls/simplehtml.h"
#include "support/olcum.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace mivo;

namespace {

// The tree as text: elements as TAG{...} or TAG"text", text nodes as "text", attributes in [].
QString dok(const TSimpleHTMLNode* n)
{
    // Prints the tag name, then the node's own text in quotes. A node with no tag always gets
    // quotes, so a text node prints as "text" even when empty, and the root prints as HTML.
    QString s;
    if (!n->TagName().isEmpty()) s += n->TagName();
    if (!n->Text().isEmpty() || n->TagName().isEmpty()) s += u'"' + n->Text() + u'"';
    // Children go in braces, separated by single spaces. A closed element holding only text prints
    // as B"x" with no braces, while B{"x"} shows the text left as a child node.
    if (n->HasChildren()) {
        s += u'{';
        for (int i = 0; i < n->ChildCount(); ++i) s += (i ? QStringLiteral(" ") : QString()) + dok(n->Children(i));
        s += u'}';
    }
    return s;
}

QFont tabanFont()
{
    // Every measuring and drawing check starts from this font. Widths are compared with
    // QFontMetrics built from it, and stiller compares the canvas font back to it, so each call
    // must return an equal QFont.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(10);
    return f;
}

// Draws the document on white at 10 points in black, for pixel checks.
QImage ciz(TSimpleHTML& d, QSize boyut, QRect* alan = nullptr)
{
    // The white fill means the colour predicates given to pikseller match only what Draw painted.
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TCanvas c(&img, &p);
    c.Font = tabanFont();
    const QRect r(0, 0, boyut.width(), boyut.height());
    d.Draw(c, r);
    if (alan) *alan = r;
    return img;
}

// Bounding box of the pixels for which the test holds.
QRect pikseller(const QImage& img, const std::function<bool(QColor)>& f)
{
    // b starts as a null rect. Uniting with a null rect gives the other rect, so the first
    // matching pixel sets the box and later ones grow it. When no pixel matches, the result stays
    // empty, which the callers test with isEmpty.
    QRect b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (f(img.pixelColor(x, y))) b |= QRect(x, y, 1, 1);
    return b;
}

} // namespace

class TstSimpleHTML : public QObject {
    Q_OBJECT
private slots:
    // The default locale is set to Turkish before any row runs. Rows such as WHITE in renkler and
    // the dotless ı tag in ayristirma then check that names do not follow locale case rules for i
    // and ı.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void ayristirma_data()
    {
        // Each row gives the source, the expected tree from dok, and the expected IsValid result.
        // Invalid rows still show the part of the tree built before parsing stopped.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("agac");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("duz metin") << "Merhaba dünya" << "HTML\"Merhaba dünya\"" << true;
        QTest::newRow("kalin kelime") << "Bugün <b>büyük</b> indirim" << "HTML{\"Bugün \" B\"büyük\" \" indirim\"}" << true;
        QTest::newRow("buyuk kucuk harf") << "<i>x</I>" << "HTML{I\"x\"}" << true;
        QTest::newRow("ic ice") << "<font color=red>a<b>b</b></font>" << "HTML{FONT{\"a\" B\"b\"}}" << true;
        // Entities are decoded once: &amp;lt; becomes the text &lt; and is not decoded again into
        // <.
        QTest::newRow("amp bir kez") << "&amp;lt;" << "HTML\"&lt;\"" << true;
        QTest::newRow("ondalik") << "&#65;" << "HTML\"A\"" << true;
        // Decimal references keep only 16 bits: 65601 − 65536 = 65, which gives A.
        QTest::newRow("16 bit") << "&#65601;" << "HTML\"A\"" << true;
        // In text, hex references, &#0;, an empty name and unknown names all stay as literal
        // characters.
        QTest::newRow("onaltilik kalir") << "&#x41;" << "HTML\"&#x41;\"" << true;
        QTest::newRow("sifir kalir") << "&#0;" << "HTML\"&#0;\"" << true;
        QTest::newRow("bos ad kalir") << "a&;b" << "HTML\"a&;b\"" << true;
        QTest::newRow("bilinmeyen kalir") << "&foo;" << "HTML\"&foo;\"" << true;
        // Entity names are case sensitive: &Amp; stays literal, while &Dagger; and &dagger; give
        // two different characters.
        QTest::newRow("buyuk harfli ad") << "&Amp;&Dagger;&dagger;" << "HTML\"&Amp;\u2021\u2020\"" << true;
        QTest::newRow("noktali virgulsuz") << "Fiyat & stok" << "HTML\"Fiyat & stok\"" << true;
        // A comment is dropped along with any tags inside it, and the text on either side becomes
        // two separate text nodes.
        QTest::newRow("yorum") << "a<!-- <b>gizli</b> -->b" << "HTML{\"a\" \"b\"}" << true;
        QTest::newRow("en kisa yorum") << "<!---->x" << "HTML\"x\"" << true;
        // The trailing slash makes IMG a leaf with no text, so "b" becomes its sibling.
        QTest::newRow("kendiliginden kapanan") << "a<img src=\"x.png\"/>b" << "HTML{\"a\" IMG \"b\"}" << true;
        QTest::newRow("bosluklu") << "<b >x</b\n>" << "HTML{B\"x\"}" << true;
        // When the input ends with B still open, the text stays a child node instead of being
        // folded into B, and the document is invalid.
        QTest::newRow("kapanmamis") << "<b>x" << "HTML{B{\"x\"}}" << false;
        // A closing tag that does not match stops parsing, so the trailing y never reaches the
        // tree.
        QTest::newRow("yanlis kapanis") << "<b>x</i>y" << "HTML{B\"x\"}" << false;
        QTest::newRow("fazla kapanis") << "x</b>" << "HTML\"x\"" << false;
        // A space right after < leaves the tag with no name. Parsing stops there and keeps only
        // the "a" already read.
        QTest::newRow("adsiz etiket") << "a< b>" << "HTML{\"a\"}" << false;
        QTest::newRow("bitmemis yorum") << "a<!-- b" << "HTML{\"a\"}" << false;
        QTest::newRow("yorum degil") << "<!x>" << "HTML" << false;
        // The unclosed quote runs to the end of the input, so nothing is kept under the root.
        QTest::newRow("kapanmayan tirnak") << "<a href=\"x>y</a>" << "HTML" << false;
        // An IMG without the slash is treated as an open container, and everything after it
        // becomes its children.
        QTest::newRow("resim kapanmadan metin") << "<img src=\"a.png\">metin" << "HTML{IMG{\"metin\"}}" << false;
        QTest::newRow("resim kapanmadan etiket") << "<img src=a.png>metin<b>x</b>" << "HTML{IMG{\"metin\" B\"x\"}}" << false;
        // A tag name containing the letter ı is rejected, even under the Turkish locale.
        QTest::newRow("turkce ad harfi") << "<ı>x</ı>" << "HTML" << false;
    }
    void ayristirma()
    {
        QFETCH(QString, html);
        QFETCH(QString, agac);
        QFETCH(bool, gecerli);
        // Each row is parsed once, and then both its tree and its validity are compared.
        TSimpleHTML d(html);
        QCOMPARE(dok(&d), agac);
        QCOMPARE(d.IsValid(), gecerli);
    }

    void ozellikler_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("deger");
        // Attribute names are looked up in any case. Values may be in double quotes, single quotes
        // or bare.
        QTest::newRow("tirnakli") << "<a href=\"http://x/?a=1\">l</a>" << "HREF" << "http://x/?a=1";
        QTest::newRow("tek tirnak") << "<a href='y z'>l</a>" << "href" << "y z";
        QTest::newRow("tirnaksiz") << "<font color=red>l</font>" << "Color" << "red";
        // Unlike in text, an unknown entity inside a value is deleted (x&foo;y gives xy). An &
        // with no ; is kept as is.
        QTest::newRow("varlik cozulur") << "<a href=\"x&amp;y\">l</a>" << "HREF" << "x&y";
        QTest::newRow("bilinmeyen silinir") << "<a href=\"x&foo;y\">l</a>" << "HREF" << "xy";
        QTest::newRow("noktali virgulsuz kalir") << "<a href=\"x&y\">l</a>" << "HREF" << "x&y";
        // A repeated attribute overwrites the earlier one whatever its case, and an empty value
        // clears it.
        QTest::newRow("sonraki yazar") << "<a href=1 HREF=2>l</a>" << "href" << "2";
        QTest::newRow("bos deger siler") << "<a href=1 href=\"\">l</a>" << "href" << "";
        QTest::newRow("esittirsiz yok sayilir") << "<a href>l</a>" << "href" << "";
    }
    void ozellikler()
    {
        QFETCH(QString, html);
        QFETCH(QString, ad);
        QFETCH(QString, deger);
        TSimpleHTML d(html);
        QVERIFY(d.IsValid());
        QCOMPARE(d.Children(0)->Attributes(ad), deger);
        // HasAttribute is expected to be true exactly when the value is non-empty, so an empty or
        // missing = counts as absent.
        QCOMPARE(d.Children(0)->HasAttribute(ad), !deger.isEmpty());
    }

    // An unfinished tag leaves the attributes read so far with the document.
    void bitmemisEtiketOzellikleri()
    {
        // The input ends inside the quoted size value. COLOR, already read, is still found, and it
        // is asked of the document root d.
        TSimpleHTML d("x<font color=red size=\"3");
        QVERIFY(!d.IsValid());
        QCOMPARE(d.Attributes("COLOR"), QString("red"));
    }

    void varliklar()
    {
        // The list holds every named entity that must resolve, and each must map to its own
        // character.
        const char* adlar[] = {"nbsp", "copy", "reg", "trade", "sup1", "sup2", "sup3", "quot", "amp", "lt", "gt",
                               "ndash", "mdash", "lsquo", "rsquo", "ldquo", "rdquo", "bull", "dagger", "Dagger",
                               "prime", "Prime", "lsaquo", "rsaquo", "tilde", "circ", "spades", "clubs", "hearts",
                               "diams", "loz", "larr", "rarr", "uarr", "darr", "harr", "not", "frac14", "frac12",
                               "frac34", "plusmn", "laquo", "raquo", "deg", "ordf", "ordm", "iexcl", "iquest", "euro",
                               "cent", "pound", "yen", "curren", "sect", "para", "macr", "middot", "micro", "times",
                               "divide"};
        // This guards the list length, so the 60 in the later set-size check really counts the
        // names.
        QCOMPARE(std::size(adlar), size_t(60));
        QSet<char16_t> gorulen;
        for (const char* a : adlar) {
            QChar ch;
            QVERIFY2(TSimpleHTMLNode::EntityToChar(QString::fromLatin1(a), ch), a);
            gorulen.insert(ch.unicode());
        }
        // A set of 60 means no two names decode to the same character.
        QCOMPARE(gorulen.size(), 60);
        QChar ch;
        QVERIFY(TSimpleHTMLNode::EntityToChar(u"euro", ch));
        QCOMPARE(ch, QChar(0x20AC));
        QVERIFY(TSimpleHTMLNode::EntityToChar(u"nbsp", ch));
        QCOMPARE(ch, QChar(0xA0));
        // Each of these must be rejected: an unknown name, the wrong case, a bare #, hex, a sign,
        // trailing letters and an overflowing number.
        for (const char* yok : {"apos", "EURO", "#", "#x41", "#-5", "#65a", "#99999999999999"})
            QVERIFY2(!TSimpleHTMLNode::EntityToChar(QString::fromLatin1(yok), ch), yok);
    }

    void renkler_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QColor>("beklenen");
        // vars is the fallback passed to ParseColor, so a row expecting it shows that the value
        // was rejected.
        const QColor vars(1, 2, 3);
        QTest::newRow("alti hane") << "#FF8800" << QColor(255, 136, 0);
        QTest::newRow("uc hane") << "#0F0" << QColor(0, 255, 0);
        // Three hex digits are each doubled: F80 becomes FF 88 00, which is (255,136,0).
        QTest::newRow("uc hane karisik") << "#F80" << QColor(255, 136, 0);
        QTest::newRow("kucuk harf hex") << "#ff0000" << QColor(255, 0, 0);
        // Five digits, non-hex digits, a bare # and a signed value all fall back.
        QTest::newRow("bes hane") << "#12345" << vars;
        QTest::newRow("hex degil") << "#GG0000" << vars;
        QTest::newRow("bos diyez") << "#" << vars;
        QTest::newRow("isaretli") << "#+FFFFF" << vars;
        QTest::newRow("ad") << "red" << QColor(255, 0, 0);
        // Colour names match in any case. A cl prefix and Default are not names and fall back.
        QTest::newRow("ad buyuk") << "LIME" << QColor(0, 255, 0);
        QTest::newRow("ad karisik") << "SkyBlue" << QColor(166, 202, 240);
        QTest::newRow("krem") << "cream" << QColor(255, 251, 240);
        QTest::newRow("sistem") << "btnface" << QColor(240, 240, 240);
        QTest::newRow("sistem 3d") << "3DDkShadow" << QColor(105, 105, 105);
        QTest::newRow("white tr") << "WHITE" << QColor(255, 255, 255);
        QTest::newRow("cl onekli") << "clRed" << vars;
        QTest::newRow("varsayilan") << "Default" << vars;
        QTest::newRow("bilinmeyen") << "mor" << vars;
        // None gives a transparent colour instead of the fallback.
        QTest::newRow("yok") << "None" << QColor(Qt::transparent);
    }
    void renkler()
    {
        QFETCH(QString, deger);
        QFETCH(QColor, beklenen);
        QCOMPARE(TSimpleHTMLNode::ParseColor(deger, QColor(1, 2, 3)), beklenen);
    }

    // Each style element and attribute, applied to a 10-point black canvas.
    void stiller_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("punto");
        // An invalid QColor in the zemin column means no background colour is set.
        QTest::addColumn<QString>("bicim");  // b i u s, and ^ _ for super- and subscript
        QTest::addColumn<QColor>("renk");
        QTest::addColumn<QColor>("zemin");
        const QColor siyah(Qt::black);
        QTest::newRow("b") << "<b>x</b>" << 10.0 << "b" << siyah << QColor();
        QTest::newRow("strong") << "<strong>x</strong>" << 10.0 << "b" << siyah << QColor();
        QTest::newRow("i") << "<i>x</i>" << 10.0 << "i" << siyah << QColor();
        QTest::newRow("u") << "<u>x</u>" << 10.0 << "u" << siyah << QColor();
        QTest::newRow("s") << "<s>x</s>" << 10.0 << "s" << siyah << QColor();
        QTest::newRow("strike") << "<strike>x</strike>" << 10.0 << "s" << siyah << QColor();
        // A signed size is relative to the 10-point base, so +2 gives 12 and -3 gives 7. A plain
        // number is absolute, and text that cannot be read leaves 10.
        QTest::newRow("size +2") << "<font size=+2>x</font>" << 12.0 << "" << siyah << QColor();
        QTest::newRow("size -3") << "<font size=\"-3\">x</font>" << 7.0 << "" << siyah << QColor();
        QTest::newRow("size 14") << "<font size=14>x</font>" << 14.0 << "" << siyah << QColor();
        QTest::newRow("size okunmaz") << "<font size=buyuk>x</font>" << 10.0 << "" << siyah << QColor();
        QTest::newRow("size +okunmaz") << "<font size=+a>x</font>" << 10.0 << "" << siyah << QColor();
        QTest::newRow("color #0F0") << "<font color=#0F0>x</font>" << 10.0 << "" << QColor(0, 255, 0) << QColor();
        QTest::newRow("color okunmaz") << "<font color=#XYZ>x</font>" << 10.0 << "" << siyah << QColor();
        QTest::newRow("bgcolor") << "<font bgcolor=yellow>x</font>" << 10.0 << "" << siyah << QColor(255, 255, 0);
        // Superscript and subscript set 7 points plus their flag. SMALL gives 8 and BIG gives 13,
        // from the same 10-point base.
        QTest::newRow("sup") << "<sup>x</sup>" << 7.0 << "^" << siyah << QColor();
        QTest::newRow("sub") << "<sub>x</sub>" << 7.0 << "_" << siyah << QColor();
        QTest::newRow("small") << "<small>x</small>" << 8.0 << "" << siyah << QColor();
        QTest::newRow("big") << "<big>x</big>" << 13.0 << "" << siyah << QColor();
        // A link gets no colour or font change from ApplyStyle.
        QTest::newRow("a degistirmez") << "<a href=x>x</a>" << 10.0 << "" << siyah << QColor();
        QTest::newRow("bilinmeyen") << "<blink>x</blink>" << 10.0 << "" << siyah << QColor();
    }
    void stiller()
    {
        QFETCH(QString, html);
        QFETCH(double, punto);
        QFETCH(QString, bicim);
        QFETCH(QColor, renk);
        QFETCH(QColor, zemin);
        TSimpleHTML d(html);
        QVERIFY(d.IsValid());
        TCompatibleCanvas c;
        c.Font = tabanFont();
        {
            // ApplyStyle changes the canvas only inside this scope. The checks after the closing
            // brace depend on r putting back the font, flags and colour.
            TCanvasRecall r(c);
            d.Children(0)->ApplyStyle(c);
            QCOMPARE(c.Font.pointSizeF(), punto);
            QCOMPARE(c.Font.bold(), bicim.contains('b'));
            QCOMPARE(c.Font.italic(), bicim.contains('i'));
            QCOMPARE(c.Font.underline(), bicim.contains('u'));
            QCOMPARE(c.Font.strikeOut(), bicim.contains('s'));
            QCOMPARE(bool(c.TextFlags & TF_SUPERSCRIPT), bicim.contains('^'));
            QCOMPARE(bool(c.TextFlags & TF_SUBSCRIPT), bicim.contains('_'));
            QCOMPARE(c.FontColor, renk);
            // For rows other than bgcolor, the brush colour must still equal QColor(), as on the
            // fresh canvas.
            QCOMPARE(c.BrushColor, zemin);
        }
        // The bracket undid it all.
        QCOMPARE(c.Font, tabanFont());
        QCOMPARE(c.TextFlags, 0u);
        QCOMPARE(c.FontColor, QColor(Qt::black));
    }

    void stillerBirikir()
    {
        // Nested styles are applied one after another to a single canvas, so they add up: bold,
        // italic, underline, and 10 + 2 = 12 points.
        TSimpleHTML d("<b><i><font size=+2><u>x</u></font></i></b>y");
        TCompatibleCanvas c;
        c.Font = tabanFont();
        TCanvasRecall r(c);
        // The loop walks down the first child until a node has no children. That node is U, whose
        // text x was folded into it, so U's style is applied last.
        for (TSimpleHTMLNode* n = d.Children(0);; n = n->Children(0)) {
            n->ApplyStyle(c);
            if (!n->HasChildren()) break;
        }
        QVERIFY(c.Font.bold() && c.Font.italic() && c.Font.underline());
        QCOMPARE(c.Font.pointSizeF(), 12.0);
    }

    // One bold word: three nodes side by side, widths add up, the height is the tallest.
    void yerlesim()
    {
        // The document has four children: text, B, text and FONT. The expected width sums each
        // run's advance in its own font, and the height is the tallest run, the 16-point one.
        TSimpleHTML d("Bugün <b>büyük</b> indirim <font size=16>!</font>");
        QCOMPARE(d.ChildCount(), 4);
        TCompatibleCanvas c;
        c.Font = tabanFont();
        QFont kalin = tabanFont();
        kalin.setBold(true);
        QFont iri = tabanFont();
        iri.setPointSize(16);
        // The metrics use c.Device, so they match the canvas TSimpleHTML measures on.
        const QFontMetrics fm(tabanFont(), c.Device), fk(kalin, c.Device), fi(iri, c.Device);
        const int w = fm.horizontalAdvance("Bugün ") + fk.horizontalAdvance("büyük") + fm.horizontalAdvance(" indirim ") +
                      fi.horizontalAdvance("!");
        const QSize s = d.Extend(c);
        QCOMPARE(s.width(), w);
        QCOMPARE(s.height(), fi.height());
        int toplam = 0;
        // Each child measured on its own gives the same widths, so a child applies its own style
        // when measured alone.
        for (int i = 0; i < d.ChildCount(); ++i) toplam += d.Children(i)->Extend(c).width();
        QCOMPARE(toplam, w);
        // Extend leaves the canvas font as it found it, and an empty document measures 0×0.
        QCOMPARE(c.Font, tabanFont());
        QCOMPARE(TSimpleHTML("").Extend(c), QSize(0, 0));
    }

    // Pieces of one line sit side by side with their widths added: a bold, coloured or linked
    // word leaves no more room around it than the spaces of the text, measured on the ink.
    void yanYanaBoslukYok_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::newRow("bold") << QStringLiteral("a <b>b</b> c");
        QTest::newRow("colour") << QStringLiteral("a <font color=#C00000>b</font> c");
        QTest::newRow("link") << QStringLiteral("a <a href=\"http://x\">b</a> c");
        QTest::newRow("bold, then text") << QStringLiteral("siparişler <b>aynı gün</b> kargoda");
    }
    void yanYanaBoslukYok()
    {
        QFETCH(QString, kaynak);
        // As the ticker draws: measured on a compatible canvas, drawn into a bitmap, Arial 24 px.
        QFont f(QStringLiteral("Arial"));
        // A 24-pixel font is set on both the measuring canvas and the drawing canvas, so measured
        // widths and drawn positions agree.
        f.setPixelSize(24);
        auto murekkep = [&](const QString& metin) {
            TSimpleHTML d(metin);
            TCompatibleCanvas cc;
            cc.Font = f;
            const QSize s = d.Extend(cc);
            // The bitmap is 10 pixels wider than the measured width, so ink running past the last
            // measured pixel is not cut off.
            QImage img(s.width() + 10, s.height(), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            TCanvas c(&img, &p);
            c.Font = f;
            d.Draw(c, QRect(0, 0, img.width(), img.height()));
            p.end();
            return mivotest::Sozcukler(img);
        };
        QString duz = kaynak;
        // Removing every tag leaves the same words with the same spaces. The plain drawing is the
        // reference for the gaps around the styled word.
        duz.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        const auto stilli = murekkep(kaynak), sade = murekkep(duz);
        QVERIFY(sade.size() >= 3);
        // A non-empty difference fails the check, and its text is printed as the message.
        const QString fark = mivotest::BoslukFarki(stilli, sade);
        QVERIFY2(fark.isEmpty(), qPrintable(fark));
    }

    // The drawn picture: lime text where the colour says, background behind its own run only.
    void cizim()
    {
        // Three runs: lime text, plain black text, then white text on a blue background.
        TSimpleHTML d("<font color=#0F0>YEŞİL</font> siyah <font bgcolor=#00F color=white>ZEMİN</font>");
        const QImage img = ciz(d, {400, 30});
        // Each predicate takes only near-pure colours. Anti-aliased edge pixels fall outside all
        // three boxes, and the white text inside the blue run is not counted as blue.
        const QRect yesil = pikseller(img, [](QColor c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; });
        const QRect siyah = pikseller(img, [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; });
        const QRect mavi = pikseller(img, [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; });
        QVERIFY(!yesil.isEmpty() && !siyah.isEmpty() && !mavi.isEmpty());
        // The boxes must not overlap and must appear left to right in source order.
        QVERIFY(yesil.right() < siyah.left());
        QVERIFY(siyah.right() < mavi.left());
        TCompatibleCanvas c;
        c.Font = tabanFont();
        // The blue background ends exactly at the measured width, so it covers only its own run
        // and no more.
        QCOMPARE(mavi.right() + 1, d.Extend(c).width());
    }

    // Right-to-left reading lays the children out from the right edge.
    void sagdanSola()
    {
        TCompatibleCanvas c;
        c.Font = tabanFont();
        // The two documents differ only in dir=rtl on the SPAN.
        TSimpleHTML ltr("<span><a href=1>BİR</a><a href=2>İKİ</a></span>");
        TSimpleHTML rtl("<span dir=rtl><a href=1>BİR</a><a href=2>İKİ</a></span>");
        // The area starts at x = 10, so left alignment shows up as a left edge of 10 rather than
        // 0.
        const QRect alan(10, 0, 400, 30);
        TSimpleLinks l1, l2;
        QCOMPARE(ltr.CollectLinks(c, alan, l1), 2);
        QCOMPARE(rtl.CollectLinks(c, alan, l2), 2);
        // QRect right() is inclusive, so right() + 1 is the first pixel of the next link.
        QCOMPARE(l1.Bounds(0).left(), 10);
        QCOMPARE(l1.Bounds(1).left(), l1.Bounds(0).right() + 1);
        // In RTL, the first link ends at the area's right edge, 409, and the second sits directly
        // to its left with the same width.
        QCOMPARE(l2.Bounds(0).right(), alan.right());
        QCOMPARE(l2.Bounds(1).right() + 1, l2.Bounds(0).left());
        QCOMPARE(l2.Bounds(0).width(), l1.Bounds(0).width());

        const QImage img = ciz(rtl, {400, 30});
        const QRect yazi = pikseller(img, [](QColor c) { return c.red() < 100; });
        // The RTL text is drawn past x = 300 up to the right edge, while the LTR text stays left
        // of 100.
        QVERIFY(yazi.left() > 300);
        QVERIFY(yazi.right() >= 390);
        const QRect yazi2 = pikseller(ciz(ltr, {400, 30}), [](QColor c) { return c.red() < 100; });
        QVERIFY(yazi2.right() < 100);
    }

    void baglantilar()
    {
        // There are four anchors. The one with no href is skipped, while links inside B and SUP
        // count, and &amp; in the href is decoded.
        TSimpleHTML d("Haber: <a href=\"https://ornek.com/a?x=1&amp;y=2\">tıklayın</a> ve <b><a href=b>iki</a></b> "
                      "<a>adresiz</a> <sup><a href=s>üst</a></sup>");
        TCompatibleCanvas c;
        c.Font = tabanFont();
        TSimpleLinks l;
        const QRect alan(0, 0, 600, 40);
        QCOMPARE(d.CollectLinks(c, alan, l), 3);
        QCOMPARE(l.Count(), 3);
        QCOMPARE(l.Links(0), QString("https://ornek.com/a?x=1&y=2"));
        QCOMPARE(l.Links(1), QString("b"));
        QCOMPARE(l.Links(2), QString("s"));
        const QFontMetrics fm(tabanFont(), c.Device);
        // The first link starts after the advance of "Haber: " and is as wide as its own text in
        // the base font.
        QCOMPARE(l.Bounds(0).left(), fm.horizontalAdvance("Haber: "));
        QCOMPARE(l.Bounds(0).width(), fm.horizontalAdvance("tıklayın"));
        // Centred vertically, the superscript one at the top.
        QCOMPARE(l.Bounds(0).top(), (40 - fm.height()) / 2);
        QCOMPARE(l.Bounds(2).top(), 0);
        const QPoint ic = l.Bounds(1).center();
        // The centre of the second box hits index 1. The point (1,1) lies on "Haber", which is not
        // a link, so the result is -1.
        QCOMPARE(l.IndexOfLinkAt(ic.x(), ic.y()), 1);
        QCOMPARE(l.IndexOfLinkAt(1, 1), -1);
        l.Clear();
        QCOMPARE(l.Count(), 0);
    }

    // Pictures: asked for once per URI, sized by the picture or by WIDTH/HEIGHT, spaced by HSPACE.
    void resimler()
    {
        QMap<QString, int> sorulan;
        // The provider counts calls per URI. It fills the image only for kirmizi.png, throws for
        // hata.png, and leaves img null for anything else.
        auto saglayici = [&](TSimpleHTML*, const QString& uri, QImage& img) {
            ++sorulan[uri];
            if (uri == "kirmizi.png") {
                img = QImage(20, 10, QImage::Format_RGB32);
                img.fill(Qt::red);
            } else if (uri == "hata.png") {
                throw std::runtime_error("okunamadı");
            }
        };
        // The expected sizes work out as follows. A plain picture is 20×10. With HSPACE 3 and
        // VSPACE 2 it becomes 20+2·3 = 26 by 10+2·2 = 14. A URI in a different case gets no
        // picture and measures 0×0. yok.png has no picture but takes 30×8 from WIDTH/HEIGHT. A
        // throwing provider with a negative width gives 0×0.
        TSimpleHTML d("<img src=\"kirmizi.png\"/><img src=kirmizi.png hspace=3 vspace=2 /><img src=Kirmizi.png />"
                      "<img src=\"yok.png\" width=30 height=8 /><img src=hata.png width=-50 />",
                      saglayici);
        QVERIFY(d.IsValid());
        TCompatibleCanvas c;
        c.Font = tabanFont();
        QCOMPARE(d.Children(0)->Extend(c), QSize(20, 10));
        QCOMPARE(d.Children(1)->Extend(c), QSize(26, 14));
        QCOMPARE(d.Children(2)->Extend(c), QSize(0, 0));
        QCOMPARE(d.Children(3)->Extend(c), QSize(30, 8));
        QCOMPARE(d.Children(4)->Extend(c), QSize(0, 0));
        // The total width is 20+26+0+30+0 = 76, and the height is the tallest child, 14.
        QCOMPARE(d.Extend(c), QSize(76, 14));
        QImage img(100, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        TCanvas tc(&img, &p);
        tc.Font = tabanFont();
        d.Draw(tc, QRect(0, 0, 100, 20));
        p.end();
        QCOMPARE(img.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(img.pixelColor(10, 2), QColor(Qt::white));  // centred: rows 5..14
        QCOMPARE(img.pixelColor(21, 10), QColor(Qt::white)); // the HSPACE gap
        // The first picture covers columns 0..19. The second node starts at 20, its gap takes
        // 20..22, and its red covers 23..42.
        QCOMPARE(img.pixelColor(30, 10), QColor(Qt::red));
        // Every URI is asked for exactly once across several Extend calls and a Draw, including
        // the one that threw. URIs are told apart by exact case.
        QCOMPARE(sorulan.value("kirmizi.png"), 1);
        QCOMPARE(sorulan.value("Kirmizi.png"), 1);
        QCOMPARE(sorulan.value("yok.png"), 1);
        QCOMPARE(sorulan.value("hata.png"), 1);
    }

    // An element left open still draws what it holds: the picture element as a container.
    void bozukKaynakCizilir()
    {
        TSimpleHTML d("<img src=\"a.png\">metin");
        QVERIFY(!d.IsValid());
        TCompatibleCanvas c;
        c.Font = tabanFont();
        // With no provider, the open IMG adds nothing of its own, so the width is just the advance
        // of its child text.
        QCOMPARE(d.Extend(c).width(), QFontMetrics(tabanFont(), c.Device).horizontalAdvance("metin"));
        const QImage img = ciz(d, {200, 30});
        QVERIFY(!pikseller(img, [](QColor c) { return c.red() < 100; }).isEmpty());
    }

    void dusmanca()
    {
        TCompatibleCanvas c;
        c.Font = tabanFont();
        QElapsedTimer t;
        t.start();
        {
            // 10,000 unclosed elements deep.
            QString s;
            // The input is 10,000 nested unclosed B elements. Parsing, measuring, drawing and link
            // collection must all finish, and the width must be positive.
            for (int i = 0; i < 10000; ++i) s += "<b>x";
            TSimpleHTML d(s);
            QVERIFY(!d.IsValid());
            QVERIFY(d.Extend(c).width() > 0);
            ciz(d, {300, 20});
            TSimpleLinks l;
            d.CollectLinks(c, QRect(0, 0, 300, 20), l);
        }
        {
            // 1 MB of text, and as many entities.
            const QString mb = QString("Yedek parça kampanyası ").repeated((1 << 20) / 23);
            TSimpleHTML d("<b>" + mb + "</b>" + QString("&amp;").repeated(200000));
            QVERIFY(d.IsValid());
            QVERIFY(d.Extend(c).width() > 1000000);
            ciz(d, {300, 20});
        }
        {
            // Ampersands with no end, far ends, and a ";" a megabyte away.
            TSimpleHTML d(QString("&").repeated(1 << 20) + ";");
            QCOMPARE(d.Text().size(), (1 << 20) + 1);
            TSimpleHTML e(QString("&#").repeated(300000) + "&#6;5;&#99999999999999999999;&" + QString("x").repeated(100) + ";");
            QVERIFY(e.IsValid());
            TSimpleHTML f("<a href=\"" + QString("&;").repeated(200000) + "&\">x</a>");
            // In the value, each of the 200,000 empty-name "&;" pairs is deleted, and only the
            // final & with no ; is left.
            QCOMPARE(f.Children(0)->Attributes("href"), QString("&"));
        }
        {
            // Hostile picture sizes.
            TSimpleHTML d("<img width=2147483647 height=-5 hspace=2147483647 vspace=99999999999/>"
                          "<img width=2147483647/><img width=2147483647/>");
            const QSize s = d.Extend(c);
            QVERIFY(s.width() >= 0 && s.height() >= 0);
            ciz(d, {300, 20});
        }
        // Random tag soup, from a fixed seed so a failure can be run again.
        const QString abc = "<>/&;#!-='\" abBI09xFONTcolor";
        // The fixed seed gives the same 3000 strings on every run.
        QRandomGenerator rg(1212);
        auto* r = &rg;
        for (int k = 0; k < 3000; ++k) {
            QString s;
            const int n = r->bounded(120);
            for (int i = 0; i < n; ++i) s += abc[r->bounded(abc.size())];
            TSimpleHTML d(s);
            d.Extend(c);
            TSimpleLinks l;
            d.CollectLinks(c, QRect(0, 0, 200, 20), l);
            ciz(d, {200, 20});
        }
        // Only the elapsed time is printed; no time limit is checked.
        qInfo("dusmanca girdiler: %lld ms", t.elapsed());
    }

    // A DUR element waits once per document.
    void dur()
    {
        // The document holds two DUR elements, but one draw must wait at least DurMs − 5 and less
        // than 2·DurMs, so the wait happens once, not twice.
        TSimpleHTML d("<dur></dur>a<dur></dur>b");
        QElapsedTimer t;
        t.start();
        ciz(d, {100, 20});
        const qint64 ms = t.elapsed();
        QVERIFY(ms >= TSimpleHTML::DurMs - 5);
        QVERIFY(ms < 2 * TSimpleHTML::DurMs);
    }
};

QTEST_MAIN(TstSimpleHTML)
#include "tst_simplehtml.moc"
