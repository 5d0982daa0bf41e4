/*
 * Runs WMI queries in root\CIMV2 through COM and turns the results into Qt values. WmiSorgu uses
 * the locator and IWbemServices interfaces and returns each object's non-system properties with
 * their CIM types. WmiMonikerMetni binds a moniker to the scripting interfaces and returns one
 * property as text. Both open a ComOturumu before their Ptr locals, so every interface is released
 * before COM is uninitialized, including when denetle throws. degere and tekDeger convert VARIANT
 * values, arrays included.
 */
#include "wmi_win.h"

#include <stdexcept>

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <wbemcli.h>
#include <wbemdisp.h>

namespace mivo {

namespace {

// The exception text names only the step that failed.
void denetle(HRESULT hr, const char* ne)
{
    if (FAILED(hr)) throw std::runtime_error(ne);
}

// COM for this call on this thread; a thread that already has it keeps its own.
struct ComOturumu {
    // Set only when this constructor's CoInitializeEx succeeded, S_FALSE included, since each
    // success needs a matching CoUninitialize. RPC_E_CHANGED_MODE means the thread already has
    // another COM mode; the call goes on with it and does not uninitialize.
    bool bizim = false;
    ComOturumu()
    {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        bizim = SUCCEEDED(hr);
        if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) throw std::runtime_error("COM");
    }
    ~ComOturumu()
    {
        if (bizim) CoUninitialize();
    }
};

// Holds one interface reference. operator& hands out the slot for an out-parameter, so each Ptr is
// filled once while still empty.
template <class T> struct Ptr {
    T* p = nullptr;
    ~Ptr()
    {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

struct Bstr {
    BSTR b;
    explicit Bstr(const QString& s) : b(SysAllocString(reinterpret_cast<const OLECHAR*>(s.utf16()))) {}
    ~Bstr() { SysFreeString(b); }
};

// Reads one value of type t from raw storage. Integers widen to qlonglong, except VT_UI8, which
// becomes qulonglong. Any other type gives an invalid QVariant, which WmiMetni shows as empty.
QVariant tekDeger(VARTYPE t, const void* v)
{
    switch (t) {
    case VT_BSTR: return QString::fromWCharArray(*static_cast<const BSTR*>(v));
    case VT_BOOL: return *static_cast<const VARIANT_BOOL*>(v) != VARIANT_FALSE;
    case VT_I1: return qlonglong(*static_cast<const signed char*>(v));
    case VT_UI1: return qlonglong(*static_cast<const unsigned char*>(v));
    case VT_I2: return qlonglong(*static_cast<const short*>(v));
    case VT_UI2: return qlonglong(*static_cast<const unsigned short*>(v));
    case VT_I4: case VT_INT: return qlonglong(*static_cast<const int*>(v));
    case VT_UI4: case VT_UINT: return qlonglong(*static_cast<const unsigned*>(v));
    case VT_I8: return qlonglong(*static_cast<const long long*>(v));
    case VT_UI8: return qulonglong(*static_cast<const unsigned long long*>(v));
    case VT_R4: return double(*static_cast<const float*>(v));
    case VT_R8: return *static_cast<const double*>(v);
    default: return {};
    }
}

// VT_NULL and VT_EMPTY give an invalid QVariant. An array is read element by element, using the
// array's element size, from the lower to the upper bound, so bounds 0..2 give three items. When
// the bounds or the data can't be had, the result is an empty list rather than an invalid value.
QVariant degere(const VARIANT& v)
{
    if (v.vt == VT_NULL || v.vt == VT_EMPTY) return {};
    if (v.vt & VT_ARRAY) {
        QVariantList l;
        SAFEARRAY* a = v.parray;
        LONG alt = 0, ust = -1;
        if (!a || FAILED(SafeArrayGetLBound(a, 1, &alt)) || FAILED(SafeArrayGetUBound(a, 1, &ust))) return l;
        const VARTYPE t = VARTYPE(v.vt & ~VT_ARRAY);
        void* veri = nullptr;
        if (FAILED(SafeArrayAccessData(a, &veri))) return l;
        const auto boy = SafeArrayGetElemsize(a);
        for (LONG i = 0; i <= ust - alt; ++i) l << tekDeger(t, static_cast<const char*>(veri) + i * boy);
        SafeArrayUnaccessData(a);
        return l;
    }
    // The copy is used only by the default branch, as the target of the text conversion.
    VARIANT kopya;
    VariantInit(&kopya);
    const void* p = nullptr;
    switch (v.vt) {
    case VT_BSTR: p = &v.bstrVal; break;
    case VT_BOOL: p = &v.boolVal; break;
    case VT_I1: p = &v.cVal; break;
    case VT_UI1: p = &v.bVal; break;
    case VT_I2: p = &v.iVal; break;
    case VT_UI2: p = &v.uiVal; break;
    case VT_I4: case VT_INT: p = &v.lVal; break;
    case VT_UI4: case VT_UINT: p = &v.ulVal; break;
    case VT_I8: p = &v.llVal; break;
    case VT_UI8: p = &v.ullVal; break;
    case VT_R4: p = &v.fltVal; break;
    case VT_R8: p = &v.dblVal; break;
    default:
        // Dates and anything else as the system writes them as text.
        if (SUCCEEDED(VariantChangeType(&kopya, const_cast<VARIANT*>(&v), 0, VT_BSTR))) {
            const QVariant s = QString::fromWCharArray(kopya.bstrVal);
            VariantClear(&kopya);
            return s;
        }
        return {};
    }
    return tekDeger(v.vt, p);
}

} // namespace

QList<WmiNesne> WmiSorgu(const QString& sorgu)
{
    // Declared first so COM stays up until every interface below has been released.
    ComOturumu com;
    // Security for the process once; a program that set it already gets RPC_E_TOO_LATE.
    CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE,
                         nullptr, EOAC_NONE, nullptr);
    Ptr<IWbemLocator> bulucu;
    denetle(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                             reinterpret_cast<void**>(&bulucu)), "WbemLocator");
    Ptr<IWbemServices> hizmet;
    const Bstr ad(QStringLiteral("\\\\.\\root\\CIMV2"));
    denetle(bulucu->ConnectServer(ad.b, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &hizmet), "ConnectServer");
    CoSetProxyBlanket(hizmet.p, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    Ptr<IEnumWbemClassObject> sayac;
    const Bstr dil(QStringLiteral("WQL")), q(sorgu);
    // With WBEM_FLAG_RETURN_IMMEDIATELY the call returns at once, and each Next below waits
    // without limit for its object.
    denetle(hizmet->ExecQuery(dil.b, q.b, WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, &sayac), "ExecQuery");
    QList<WmiNesne> l;
    for (;;) {
        Ptr<IWbemClassObject> nesne;
        ULONG gelen = 0;
        // The loop ends on any result other than exactly one object.
        if (sayac->Next(WBEM_INFINITE, 1, &nesne, &gelen) != WBEM_S_NO_ERROR || gelen == 0) break;
        WmiNesne n;
        // WBEM_FLAG_NONSYSTEM_ONLY leaves out the system properties whose names begin with two
        // underscores.
        nesne->BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY);
        for (;;) {
            BSTR oad = nullptr;
            VARIANT v;
            VariantInit(&v);
            CIMTYPE tur = 0;
            if (nesne->Next(0, &oad, &v, &tur, nullptr) != WBEM_S_NO_ERROR) break;
            // The array flag is removed, so cimTuru is the element type and a list value marks an
            // array.
            n.append({QString::fromWCharArray(oad), int(tur & ~CIM_FLAG_ARRAY), degere(v)});
            SysFreeString(oad);
            VariantClear(&v);
        }
        nesne->EndEnumeration();
        l << n;
    }
    return l;
}

// Parses the moniker's display name and binds it to ISWbemServices, then runs the query. It reads
// the named property of each returned item. No items give empty text, and any failing step throws.
QString WmiMonikerMetni(const QString& moniker, const QString& sorgu, const QString& ozellik)
{
    ComOturumu com;
    Ptr<IBindCtx> baglam;
    denetle(CreateBindCtx(0, &baglam), "CreateBindCtx");
    Ptr<IMoniker> mk;
    ULONG okunan = 0;
    denetle(MkParseDisplayName(baglam.p, reinterpret_cast<LPCOLESTR>(moniker.utf16()), &okunan, &mk), "moniker");
    Ptr<ISWbemServices> hizmet;
    denetle(mk->BindToObject(baglam.p, nullptr, IID_ISWbemServices, reinterpret_cast<void**>(&hizmet)), "bind");
    Ptr<ISWbemObjectSet> kume;
    const Bstr q(sorgu), dil(QStringLiteral("WQL"));
    denetle(hizmet->ExecQuery(q.b, dil.b, wbemFlagReturnImmediately, nullptr, &kume), "ExecQuery");
    Ptr<IUnknown> bilinmeyen;
    denetle(kume->get__NewEnum(&bilinmeyen), "_NewEnum");
    Ptr<IEnumVARIANT> sayac;
    denetle(bilinmeyen->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&sayac)), "IEnumVARIANT");
    QString sonuc;
    const Bstr oad(ozellik);
    for (;;) {
        VARIANT oge;
        VariantInit(&oge);
        ULONG gelen = 0;
        if (sayac->Next(1, &oge, &gelen) != S_OK || gelen == 0) break;
        Ptr<ISWbemObject> nesne;
        const HRESULT hr = oge.vt == VT_DISPATCH && oge.pdispVal
            ? oge.pdispVal->QueryInterface(IID_ISWbemObject, reinterpret_cast<void**>(&nesne))
            : E_NOINTERFACE;
        // The item is cleared before hr is checked, so its dispatch reference is freed even when
        // it isn't an ISWbemObject.
        VariantClear(&oge);
        denetle(hr, "ISWbemObject");
        Ptr<ISWbemPropertySet> ozellikler;
        denetle(nesne->get_Properties_(&ozellikler), "Properties_");
        Ptr<ISWbemProperty> o;
        denetle(ozellikler->Item(oad.b, 0, &o), "Item");
        VARIANT v;
        VariantInit(&v);
        denetle(o->get_Value(&v), "Value");
        const QVariant d = degere(v);
        VariantClear(&v);
        sonuc = d.toString();   // the last item wins; there is at most one
    }
    return sonuc;
}

} // namespace mivo
