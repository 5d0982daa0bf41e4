/*
 * Reads a workbook's first sheet through a python3 script. The script opens the file as a zip,
 * resolves shared strings, and maps each cell's style to its number format. It prints one
 * tab-separated line per cell. The C++ side turns each line into a map entry from cell reference
 * to type, format and value.
 */
#include "xlsxoku.h"

#include <QProcess>

namespace mivotest {

QMap<QString, QString> XlsxHucreleri(const QString& yol, QString* stiller)
{
    const char* betik = R"PY(
import sys, zipfile, re, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
ss = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        ss.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
styles = ET.fromstring(z.read('xl/styles.xml'))
fmts = {n.get('numFmtId'): n.get('formatCode') for n in styles.iter('{%s}numFmt' % ns['m'])}
xfs = [x.get('numFmtId') for x in styles.find('m:cellXfs', ns)]
for c in sheet.iter('{%s}c' % ns['m']):
    v = c.find('m:v', ns)
    t = c.get('t', 'n')
    val = v.text if v is not None else ''
    if t == 's': val = ss[int(val)]
    fmt = xfs[int(c.get('s', '0'))]
    sys.stdout.buffer.write(('%s\t%s\t%s\t%s\n' % (c.get('r'), t, fmts.get(fmt, fmt), val)).encode('utf-8'))
)PY";
    QProcess p;
    // Blocks for up to 30 s; if python3 or the file is missing, stdout is empty and so is the map.
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(betik), yol});
    p.waitForFinished(30000);
    QMap<QString, QString> m;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // stderr holds anything the script wrote there, such as a Python traceback.
    if (stiller) *stiller = QString::fromUtf8(p.readAllStandardError());
    for (const QString& satir : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = satir.split(QLatin1Char('\t'));
        // A line with anything but four fields is dropped. For example, "B2\ts\t0\tAli" becomes
        // m["B2"] = "s|0|Ali". Here 0 is a format id with no custom formatCode, which is printed
        // as it is.
        if (f.size() == 4) m[f[0]] = f[1] + QLatin1Char('|') + f[2] + QLatin1Char('|') + f[3];
    }
    return m;
}

} // namespace mivotest
