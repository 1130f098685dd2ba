#pragma once

#include "data/NodoXML.h"

#include <QByteArray>
#include <QDomDocument>

// Bindings of the export document "dades", the machine-readable copy of an
// application. One class per element, named after it; leaves are text only.
// As in every binding of the program, a child read or written for the first
// time is appended to its parent, so the document lists its elements in the
// order in which they were first touched: fill it in the order of its
// vocabulary.

// Base of the element bindings. A leaf that is set always holds exactly one
// text node, also for the empty text, so that a final walk can tell a leaf
// set empty from a container.
class TXMLNodoDades : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;

protected:
    QString hoja(const char *nombre) const;
    void setHoja(const char *nombre, const QString &valor) const;
};

// A list element: items of one name (Item::kElemento), in document order.
template <typename Item>
class TXMLListaDades : public TXMLColeccion<Item> {
public:
    using TXMLColeccion<Item>::TXMLColeccion;

    // Inserts a new item before the one now at `indice` (appends past the end).
    Item Insert(int indice) const
    {
        if (indice < 0)
            lanzarIndiceFuera(indice);
        return TXMLColeccion<Item>::Insert(indice);
    }
    // Removes that item when it belongs to this list.
    void Remove(const Item &item) const
    {
        if (item.elemento().parentNode() == this->e_)
            this->e_.removeChild(item.elemento());
    }
};

// Getter and setter of one leaf, named after it (Get_codipls, Set_codipls).
#define KOLIBRA_HOJA_DADES(nombre)                                                       \
    QString Get_##nombre() const { return hoja(#nombre); }                               \
    void Set_##nombre(const QString &valor) const { setHoja(#nombre, valor); }

// Leaves are listed in each class in the order of the document's vocabulary.

class TXMLDocType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "doc";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(tipdoc)
    KOLIBRA_HOJA_DADES(refdoc)
};

class TXMLDocsType : public TXMLListaDades<TXMLDocType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLDocType Get_Doc(int indice) const { return Get_Item(indice); }
};

class TXMLActivitatType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "activitat";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(numact)
    KOLIBRA_HOJA_DADES(nomact)
    KOLIBRA_HOJA_DADES(datainiact)
    KOLIBRA_HOJA_DADES(datafiact)
    KOLIBRA_HOJA_DADES(descact)
    KOLIBRA_HOJA_DADES(resultact)
};

class TXMLActivitatsType : public TXMLListaDades<TXMLActivitatType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLActivitatType Get_Activitat(int indice) const { return Get_Item(indice); }
};

class TXMLPaisType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "pais";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(nompais)
    KOLIBRA_HOJA_DADES(ordre)
};

class TXMLPaisosType : public TXMLListaDades<TXMLPaisType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLPaisType Get_Pais(int indice) const { return Get_Item(indice); }
};

class TXMLAccionistaType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "accionista";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(dcnom)
    KOLIBRA_HOJA_DADES(dcplantilla)
    KOLIBRA_HOJA_DADES(dcfacturacio)
    KOLIBRA_HOJA_DADES(dcpercent)
};

class TXMLDistribcapitalType : public TXMLListaDades<TXMLAccionistaType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLAccionistaType Get_Accionista(int indice) const { return Get_Item(indice); }
};

class TXMLContacteType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "contacte";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(contnomcomplet)
    KOLIBRA_HOJA_DADES(contnom)
    KOLIBRA_HOJA_DADES(contcognom1)
    KOLIBRA_HOJA_DADES(contcognom2)
    KOLIBRA_HOJA_DADES(contnif)
    KOLIBRA_HOJA_DADES(contemail)
    KOLIBRA_HOJA_DADES(tipuscont)
    KOLIBRA_HOJA_DADES(representant)
    KOLIBRA_HOJA_DADES(carrec)
};

class TXMLContactesType : public TXMLListaDades<TXMLContacteType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLContacteType Get_Contacte(int indice) const { return Get_Item(indice); }
};

class TXMLAltreajutType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "altreajut";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(mateixprojaj)
    KOLIBRA_HOJA_DADES(tipusregimaj)
    KOLIBRA_HOJA_DADES(codiexpaj)
    KOLIBRA_HOJA_DADES(titolprojaj)
    KOLIBRA_HOJA_DADES(costprevistaj)
    KOLIBRA_HOJA_DADES(costsubvenaj)
    KOLIBRA_HOJA_DADES(importajutaj)
    KOLIBRA_HOJA_DADES(costcreditaj)
    KOLIBRA_HOJA_DADES(importcreditaj)
    KOLIBRA_HOJA_DADES(ajutequiv)
    KOLIBRA_HOJA_DADES(datasolaj)
    KOLIBRA_HOJA_DADES(dataconcessioaj)
    KOLIBRA_HOJA_DADES(orgatorgantaj)
    KOLIBRA_HOJA_DADES(observacionsaj)
};

class TXMLAltresajutsType : public TXMLListaDades<TXMLAltreajutType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLAltreajutType Get_Altreajut(int indice) const { return Get_Item(indice); }
};

class TXMLDetallcostType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "detallcost";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(detallnom)
    KOLIBRA_HOJA_DADES(descdetall)
    KOLIBRA_HOJA_DADES(detallimport)
    KOLIBRA_HOJA_DADES(carrec)
    KOLIBRA_HOJA_DADES(costhora)
    KOLIBRA_HOJA_DADES(hores)
    KOLIBRA_HOJA_DADES(detallact)
};

class TXMLDetallscostosType : public TXMLListaDades<TXMLDetallcostType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLDetallcostType Get_Detallcost(int indice) const { return Get_Item(indice); }
};

class TXMLCatconType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "catcon";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(categoria)
    KOLIBRA_HOJA_DADES(concepte)
    KOLIBRA_HOJA_DADES(pais)
    KOLIBRA_HOJA_DADES(unitats)
    KOLIBRA_HOJA_DADES(costsubvenprevist)
    TXMLDetallscostosType Get_detallscostos() const { return TXMLDetallscostosType(hijo(QStringLiteral("detallscostos"))); }
};

// The list "pressupost" under "fase"; "pressupost" under "empresa" is a leaf.
class TXMLPressupostType : public TXMLListaDades<TXMLCatconType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLCatconType Get_Catcon(int indice) const { return Get_Item(indice); }
};

class TXMLFaseType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "fase";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(nomfase)
    KOLIBRA_HOJA_DADES(numfase)
    KOLIBRA_HOJA_DADES(anyfase)
    KOLIBRA_HOJA_DADES(incocupacio)
    TXMLPressupostType Get_pressupost() const { return TXMLPressupostType(hijo(QStringLiteral("pressupost"))); }
};

class TXMLFasesType : public TXMLListaDades<TXMLFaseType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLFaseType Get_Fase(int indice) const { return Get_Item(indice); }
};

class TXMLEmpresaType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "empresa";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(tipusparticip)
    KOLIBRA_HOJA_DADES(subtippart)
    KOLIBRA_HOJA_DADES(nom)
    KOLIBRA_HOJA_DADES(nif)
    KOLIBRA_HOJA_DADES(adreca)
    KOLIBRA_HOJA_DADES(cp)
    KOLIBRA_HOJA_DADES(municipi)
    KOLIBRA_HOJA_DADES(comarca)
    KOLIBRA_HOJA_DADES(adrecaproj)
    KOLIBRA_HOJA_DADES(cpproj)
    KOLIBRA_HOJA_DADES(municipiproj)
    KOLIBRA_HOJA_DADES(comarcaproj)
    KOLIBRA_HOJA_DADES(sigla)
    KOLIBRA_HOJA_DADES(tipusempresa)
    KOLIBRA_HOJA_DADES(midaempresa)
    KOLIBRA_HOJA_DADES(email)
    KOLIBRA_HOJA_DADES(telfmobil)
    KOLIBRA_HOJA_DADES(web)
    KOLIBRA_HOJA_DADES(telefon)
    KOLIBRA_HOJA_DADES(fax)
    KOLIBRA_HOJA_DADES(anyfund)
    KOLIBRA_HOJA_DADES(cnae)
    KOLIBRA_HOJA_DADES(activitat)
    KOLIBRA_HOJA_DADES(iae)
    KOLIBRA_HOJA_DADES(altresajutssol)
    KOLIBRA_HOJA_DADES(ajutsminimis)
    KOLIBRA_HOJA_DADES(autoritzacio)
    KOLIBRA_HOJA_DADES(lopd)
    KOLIBRA_HOJA_DADES(notificacions)
    KOLIBRA_HOJA_DADES(darrerextancat)
    KOLIBRA_HOJA_DADES(facturacio)
    KOLIBRA_HOJA_DADES(pressupost)
    KOLIBRA_HOJA_DADES(exportacio)
    KOLIBRA_HOJA_DADES(plantilla)
    KOLIBRA_HOJA_DADES(valoractiu)
    KOLIBRA_HOJA_DADES(despesard)
    KOLIBRA_HOJA_DADES(facturaciointernacional)
    KOLIBRA_HOJA_DADES(departamentinnovacio)
    KOLIBRA_HOJA_DADES(animlucre)
    KOLIBRA_HOJA_DADES(dimensioter)
    KOLIBRA_HOJA_DADES(contractpub)
    KOLIBRA_HOJA_DADES(normambient)
    KOLIBRA_HOJA_DADES(datanormamb)
    TXMLDistribcapitalType Get_distribcapital() const { return TXMLDistribcapitalType(hijo(QStringLiteral("distribcapital"))); }
    TXMLContactesType Get_contactes() const { return TXMLContactesType(hijo(QStringLiteral("contactes"))); }
    TXMLAltresajutsType Get_altresajuts() const { return TXMLAltresajutsType(hijo(QStringLiteral("altresajuts"))); }
    TXMLFasesType Get_fases() const { return TXMLFasesType(hijo(QStringLiteral("fases"))); }
};

class TXMLEmpresesType : public TXMLListaDades<TXMLEmpresaType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLEmpresaType Get_Empresa(int indice) const { return Get_Item(indice); }
};

class TXMLProjecteType : public TXMLNodoDades {
public:
    static constexpr const char *kElemento = "projecte";
    using TXMLNodoDades::TXMLNodoDades;
    KOLIBRA_HOJA_DADES(codiproj)
    KOLIBRA_HOJA_DADES(codipls)
    KOLIBRA_HOJA_DADES(titolproj)
    KOLIBRA_HOJA_DADES(datasol)
    KOLIBRA_HOJA_DADES(nemp)
    KOLIBRA_HOJA_DADES(iniciproj)
    KOLIBRA_HOJA_DADES(fiproj)
    KOLIBRA_HOJA_DADES(tipusproj)
    KOLIBRA_HOJA_DADES(tipussol)
    KOLIBRA_HOJA_DADES(modalitat)
    KOLIBRA_HOJA_DADES(codisic)
    KOLIBRA_HOJA_DADES(ambitestrat)
    KOLIBRA_HOJA_DADES(tecnologia)
    KOLIBRA_HOJA_DADES(importsol)
    KOLIBRA_HOJA_DADES(costprevist)
    KOLIBRA_HOJA_DADES(sap)
    KOLIBRA_HOJA_DADES(cdti)
    KOLIBRA_HOJA_DADES(inicontract)
    KOLIBRA_HOJA_DADES(entcol)
    KOLIBRA_HOJA_DADES(comunitat)
    KOLIBRA_HOJA_DADES(titolprojcast)
    KOLIBRA_HOJA_DADES(breudesc)
    TXMLDocsType Get_docs() const { return TXMLDocsType(hijo(QStringLiteral("docs"))); }
    TXMLActivitatsType Get_activitats() const { return TXMLActivitatsType(hijo(QStringLiteral("activitats"))); }
    TXMLPaisosType Get_paisos() const { return TXMLPaisosType(hijo(QStringLiteral("paisos"))); }
    TXMLEmpresesType Get_empreses() const { return TXMLEmpresesType(hijo(QStringLiteral("empreses"))); }
};

// The root "dades" is itself the list of "projecte".
class TXMLDadesType : public TXMLListaDades<TXMLProjecteType> {
public:
    using TXMLListaDades::TXMLListaDades;
    TXMLProjecteType Get_Projecte(int indice) const { return Get_Item(indice); }
};

#undef KOLIBRA_HOJA_DADES

using IXMLDadesType = TXMLDadesType;
using IXMLProjecteType = TXMLProjecteType;
using IXMLDocsType = TXMLDocsType;
using IXMLDocType = TXMLDocType;
using IXMLActivitatsType = TXMLActivitatsType;
using IXMLActivitatType = TXMLActivitatType;
using IXMLPaisosType = TXMLPaisosType;
using IXMLPaisType = TXMLPaisType;
using IXMLEmpresesType = TXMLEmpresesType;
using IXMLEmpresaType = TXMLEmpresaType;
using IXMLDistribcapitalType = TXMLDistribcapitalType;
using IXMLAccionistaType = TXMLAccionistaType;
using IXMLContactesType = TXMLContactesType;
using IXMLContacteType = TXMLContacteType;
using IXMLAltresajutsType = TXMLAltresajutsType;
using IXMLAltreajutType = TXMLAltreajutType;
using IXMLFasesType = TXMLFasesType;
using IXMLFaseType = TXMLFaseType;
using IXMLPressupostType = TXMLPressupostType;
using IXMLCatconType = TXMLCatconType;
using IXMLDetallscostosType = TXMLDetallscostosType;
using IXMLDetallcostType = TXMLDetallcostType;

// The root binding of a document; creates the root "dades" in an empty
// document. Raises Excepcion when the document has another root.
TXMLDadesType GetDades(QDomDocument &documento);

// The document's text: UTF-8, the declaration <?xml version="1.0"
// encoding="UTF-8"?>, CR LF, the root element without whitespace between
// elements, CR LF. Line breaks inside a text are written as CR LF, so every
// line of the text ends with CR LF; a reader gets them back as line feeds.
// Characters that XML 1.0 cannot carry (controls other than TAB, LF and CR,
// unpaired surrogates, U+FFFE, U+FFFF) are left out so that the text stays
// well-formed.
QByteArray TextoXMLDades(const QDomDocument &documento);
