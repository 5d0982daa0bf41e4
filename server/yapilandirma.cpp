/*
 * Supplies one process-wide configuration. Each host, URL and setup name comes from a build macro,
 * with a local default when the build sets none. The server certificate text is compiled in from
 * an include file and trimmed. yapilandirma() builds a single function-local Yapilandirma on its
 * first call and always hands back the same mutable reference, so a caller can overwrite fields
 * before anything connects.
 */
#include "yapilandirma.h"

#ifndef MIVO_SUNUCU_HOST
#define MIVO_SUNUCU_HOST "localhost"
#endif
#ifndef MIVO_WEB_HOST
#define MIVO_WEB_HOST "localhost:9092"
#endif
#ifndef MIVO_IPECHO_URL
#define MIVO_IPECHO_URL "http://localhost:9092/ip.php"
#endif
#ifndef MIVO_WEB_SITESI
#define MIVO_WEB_SITESI "www.velmor.com.tr"
#endif
#ifndef MIVO_KART_SEMASI
#define MIVO_KART_SEMASI "https"
#endif
#ifndef MIVO_KURULUM_ADI
#define MIVO_KURULUM_ADI "SMivoOtomotivSetup.sh"
#endif
#ifndef MIVO_KURULUM_ANAHTARI
#define MIVO_KURULUM_ANAHTARI "--silent"
#endif
#ifndef MIVO_PROGRAM_VERSIYONU
#define MIVO_PROGRAM_VERSIYONU 5
#endif

namespace mivo {

namespace {
const char kSertifika[] =
#include "sunucu_sertifikasi.inc"
    ;
}

const int kProgramVersiyonu = MIVO_PROGRAM_VERSIYONU;

Yapilandirma& yapilandirma()
{
    // Built once, on the first call. The braced values fill the struct fields in declaration
    // order. The two timeouts are not listed, so they keep their member defaults.
    static Yapilandirma y{QStringLiteral(MIVO_SUNUCU_HOST), QString::fromLatin1(kSunucuPortu),
                          QStringLiteral(MIVO_WEB_HOST), QStringLiteral(MIVO_IPECHO_URL),
                          QStringLiteral(MIVO_WEB_SITESI), QStringLiteral(MIVO_KART_SEMASI),
                          QStringLiteral(MIVO_KURULUM_ADI), QStringLiteral(MIVO_KURULUM_ANAHTARI),
                          QByteArray(kSertifika).trimmed()};
    return y;
}

} // namespace mivo
