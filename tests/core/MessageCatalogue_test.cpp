/*
 * Checks the message catalogue singleton: the numeric ids it holds, that no text is empty, and the
 * exact bytes of a sample of texts. Ids form a French block from 2000 to 2086, which each other
 * language repeats at the offset given by LanguageOffsetOf, plus the registry texts 1000 and 1001.
 * Some TextId names have texts but no number, so they are reached only through Text(name,
 * language), and Find returns null for them. Expected texts are written in UTF-8 and converted to
 * code page 1252 before comparing, except in the test that spells out the bytes.
 */
#include "core/MessageCatalogue.h"

#include "core/Language.h"
#include "platform/TextConvert.h"
#include "tests/support/CatalogueByNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ovl {
namespace {

TEST(MessageCatalogue, HoldsTheSameEightyFiveIdsInEveryLanguage) {
    // binary_search further down needs Ids() to come back sorted in ascending order.
    const std::vector<int> ids = MessageCatalogue::Instance().Ids();
    std::set<int> frenchIds;
    // The French block runs from 2000 to 2086 without 2016 and 2017, which leaves 87 minus 2, that
    // is 85 ids.
    for (int id = 2000; id <= 2086; ++id) {
        if (id != 2016 && id != 2017)
            frenchIds.insert(id);
    }
    ASSERT_EQ(frenchIds.size(), 85u);
    for (int language = 0; language < kLanguageCount; ++language) {
        // With English at offset 1000, id 3005 falls in the window [3000, 4000) and is stored as
        // 2005. Each language's set is thus compared against the same French numbering.
        const int offset = LanguageOffsetOf(language);
        std::set<int> held;
        for (const int id : ids) {
            // The half-open window keeps one language's block from picking up the first id of the
            // next block.
            if (id >= 2000 + offset && id < 3000 + offset)
                held.insert(id - offset);
        }
        EXPECT_EQ(held, frenchIds) << "language " << language;
    }
    // The two registry texts are the only others.
    EXPECT_EQ(ids.size(), 85u * kLanguageCount + 2);
    // With five languages the catalogue holds 85 × 5 + 2 = 427 ids, and the two extras must be
    // exactly 1000 and 1001.
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), 1000));
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), 1001));
}

TEST(MessageCatalogue, NoTextIsEmpty) {
    // CatalogueText reads by number, so this covers only the numbered texts. The unnumbered names
    // are checked through Text in the next test.
    for (const int id : MessageCatalogue::Instance().Ids())
        EXPECT_NE(CatalogueText(id), "") << "id " << id;
}

// Every name the program asks for, so that a name without a text in one of the languages shows.
TEST(MessageCatalogue, EveryNameHasATextInEveryLanguage) {
    // The list includes names that have no number, such as DatabaseBusy and UnstorableText. Their
    // texts are therefore checked here even though Ids() does not list them.
    const TextId names[] = {TextId::RegistryErrorHklm,
                            TextId::RegistryErrorHkcu,
                            TextId::MainTitle,
                            TextId::ReferenceListCaption,
                            TextId::LocalListCaption,
                            TextId::SupplierColumn,
                            TextId::CategoryLabel,
                            TextId::ReferenceValuesCaption,
                            TextId::LocalSearchCaption,
                            TextId::LocalValuesCaption,
                            TextId::ImportButton,
                            TextId::ClearButton,
                            TextId::SourceColumn,
                            TextId::NameColumn,
                            TextId::CodeColumn,
                            TextId::LocalNameColumn,
                            TextId::LocalCodeColumn,
                            TextId::NameLabel,
                            TextId::CategoryColumn,
                            TextId::MainTitleServer,
                            TextId::CodeLabel,
                            TextId::OneProductFound,
                            TextId::ProductsFound,
                            TextId::ResetButton,
                            TextId::SupplierLabel,
                            TextId::SupplierSelectionCommand,
                            TextId::AboutCommand,
                            TextId::SuppliersButton,
                            TextId::StatusLabel,
                            TextId::SupplierSelectionTitle,
                            TextId::AuthorisedSuppliersCaption,
                            TextId::SupplierNameColumn,
                            TextId::SupplierUpdateColumn,
                            TextId::OkButton,
                            TextId::CancelButton,
                            TextId::TermsTitle,
                            TextId::AcceptTermsCheck,
                            TextId::AcceptButton,
                            TextId::RefuseButton,
                            TextId::TermsCommand,
                            TextId::Connected,
                            TextId::SupplierUpdatesTitle,
                            TextId::SuppliersUpdatedSince,
                            TextId::SupplierUpdatesOkButton,
                            TextId::ShowAgainCheck,
                            TextId::UpdateColumn,
                            TextId::OwnSuppliersCheck,
                            TextId::NotConnected,
                            TextId::DatabaseInMaintenance,
                            TextId::QuitQuestion,
                            TextId::LegalNamesQuestion,
                            TextId::FilterCaption,
                            TextId::StrictFilterCheck,
                            TextId::LegalNamesUpdated,
                            TextId::SourceLabel,
                            TextId::DetailValuesNotRequired,
                            TextId::IngredientValuesNotRequired,
                            TextId::LocalReleaseOlder,
                            TextId::DataObsolete,
                            TextId::Automatic,
                            TextId::ReportErrorTip,
                            TextId::ErrorReportTitle,
                            TextId::ErrorReportCaption,
                            TextId::ReportedProduct,
                            TextId::ErrorAlreadyReported,
                            TextId::CreateIngredientButton,
                            TextId::LegalNamesCommand,
                            TextId::NotCommunicated,
                            TextId::ContainsUnknown,
                            TextId::TracesUnknown,
                            TextId::Contains,
                            TextId::Traces,
                            TextId::LegalSalesName,
                            TextId::LegalSalesNameUnknown,
                            TextId::Ingredients,
                            TextId::IngredientsUnknown,
                            TextId::Composition,
                            TextId::CompositionUnknown,
                            TextId::AdditivesCategoryAndCodes,
                            TextId::AdditivesCategory,
                            TextId::AdditivesCodes,
                            TextId::SpecificMentions,
                            TextId::NoMention,
                            TextId::NoAllergens,
                            TextId::AllergensDeclared,
                            TextId::AllergensTip,
                            TextId::AllergensTipTitle,
                            TextId::DatabaseBusy,
                            TextId::NoAccount,
                            TextId::ProductsLoading,
                            TextId::UnstorableText};
    // Text is given the language index as an argument, so this loop needs no SetLanguage and
    // leaves the process-wide language alone.
    for (const TextId name : names) {
        for (int language = 0; language < kLanguageCount; ++language)
            EXPECT_NE(MessageCatalogue::Instance().Text(name, language), "")
                << "name " << static_cast<int>(name) << ", language " << language;
    }
}

// The program's own texts stay out of the numbered listing.
TEST(MessageCatalogue, UnnumberedTextsHaveNoNumber) {
    // A name's value plus a language offset is where its text would sit if it were numbered. Find
    // must return null there in all five languages, so these names take no slot in the numbered
    // listing.
    for (const TextId name : {TextId::DatabaseBusy, TextId::NoAccount, TextId::ProductsLoading,
                              TextId::UnstorableText, TextId::YesAnswer, TextId::NoAnswer,
                              TextId::OkAnswer, TextId::CancelAnswer}) {
        for (int language = 0; language < kLanguageCount; ++language)
            EXPECT_EQ(MessageCatalogue::Instance().Find(static_cast<int>(name) +
                                                        LanguageOffsetOf(language)),
                      nullptr)
                << static_cast<int>(name);
    }
}

// The buttons of boxes and dialogs, worded as each language's own system words them.
TEST(MessageCatalogue, ButtonWordsInEveryLanguage) {
    const struct {
        TextId name;
        // One expected word per language, indexed from 0 to kLanguageCount - 1.
        const char* utf8[kLanguageCount];
    } cases[] = {
        {TextId::YesAnswer, {"Oui", "Yes", "Ja", "Sí", "Sì"}},
        {TextId::NoAnswer, {"Non", "No", "Nein", "No", "No"}},
        {TextId::OkAnswer, {"OK", "OK", "OK", "Aceptar", "OK"}},
        {TextId::CancelAnswer, {"Annuler", "Cancel", "Abbrechen", "Cancelar", "Annulla"}},
    };
    // Each word is written in UTF-8 and converted to code page 1252, the encoding the catalogue's
    // texts are compared in.
    for (const auto& c : cases)
        for (int language = 0; language < kLanguageCount; ++language)
            EXPECT_EQ(MessageCatalogue::Instance().Text(c.name, language),
                      text::Utf8ToCp1252(c.utf8[language]))
                << static_cast<int>(c.name) << ", language " << language;
}

// Samples come from each block, where the id minus the block's base gives the same message in
// every language: 2063, 3063, 4063 and 6063 are all the product reference pattern. Placeholders
// such as %d, %s, %G and %d/%m/%Y are compared literally, so any change to them fails here.
TEST(MessageCatalogue, TextsAreExactInEveryLanguage) {
    const struct {
        int id;
        const char* utf8;
    } cases[] = {
        // French
        {2000, "Ovalane - Importation des valeurs nutritionnelles"},
        {2001, "Banque de données des ingrédients"},
        {2020, "Code :"},
        {2021, "%d produit trouvé."},
        {2026, "&À propos de ovlnutriimport..."},
        {2028, "Etat :"},
        {2040, "Connecté."},
        {2048, "La base de données est en maintenance, l'application va se terminer"},
        {2057, "Votre base de données doit être mise à jour, vous devez fermez et relancer votre "
               "logiciel Ovalane !"},
        {2058, "Certaines données sont obsolètes, vous devez :\n1 - Fermer et relancer Ovalane.\n2 "
               "- Fermer et relancer ovlnutriimport."},
        {2063, "%s (%s réf : %s)"},
        {2064, "Erreur déjà signalée le %d/%m/%Y :\r\n\r\n"},
        {2076, "Composition : %s : %G %%\r\n"},
        {2081, "Mentions spécifiques : "},
        {2083, "Pas d'allergènes"},
        // English
        {3000, "Ovalane - Nutritional values import"},
        {3020, "Code"},
        {3021, "found product %d"},
        {3026, "&About ovlnutriImport..."},
        {3046, "I commit to choosing my own suppliers."},
        {3063, "%s (%s ref : %s)"},
        {3068, "Contain: Information not communicated\r\n"},
        {3085, "Contain: %s\r\n\r\nMay contain traces of: %s"},
        // German
        {4000, "Ovalane - Import der Nährwerte"},
        {4004, "Hauptgruppe"},
        {4026, "&Information über ovlnutriImport..."},
        {4028, "Statut"},
        {4044, "noch mal zeigen"},
        {4049, "Möchten Sie die Anwendung wirklich verlassen?"},
        {4053, "Die gesetzlichen Verkaufsbezeichnungen wurden aktualisiert. Sie müssen die "
               "Software Ovalane schließen und neu starten."},
        {4058, "Einige Daten sind veraltet. Sie müssen Folgendes tun:\n1 - Ovalane schließen und "
               "neu starten.\n2 - ovlnutriimport schließen und neu starten."},
        {4063, "%s (%s ref: %s)"},
        {4070, "Enthält: %s\r\n"},
        {4081, "Spezifische Angaben: "},
        // Spanish
        {5006, "Búsqueda por el nombre o el código interno"},
        {5030, "Lista de proveedores autorizados "},
        {5035, "Condiciones de utilización"},
        {5047, "¡No conectado!"},
        {5049, "¿De verdad quieres salir de la aplicación?"},
        {5050, "Las denominaciones legales de venta deben actualizarse, ¿desea hacerlo ahora?"},
        {5058, "Algunos datos están obsoletos, debe: \n1 - Cerrar y reiniciar Ovalane. \n2 - "
               "Cerrar y reiniciar ovlnutriimport."},
        {5072, "Denominación de venta legal: %s\r\n"},
        {5083, "Sin alérgenos"},
        {5086, "Alérgenos"},
        // Italian
        {6005, "Valori nutrizionali per l'importazione"},
        {6023, "\nR\nE\nS\nE\nT"},
        {6048, "Il database è in aggiornamento, l'applicazione verrà chiusa."},
        {6063, "%s (%s rif: %s)"},
        {6064, "Errore già segnalato il %d/%m/%Y :\r\n\r\n"},
        {6069, "Può contenere tracce di: Informazioni non comunicate\r\n"},
        {6072, "Denominazione di vendita  legale: %s\r\n"},
        {6073, "Denominazione di vendita  legale: Informazioni non comunicate\r\n"},
        {6076, "Composizione: %s : %G %%\r\n"},
        {6082, "Nessuna\r\n"},
    };
    // Exact equality means trailing spaces, doubled spaces and CR LF pairs in the stored texts
    // must match byte for byte.
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueText(c.id), text::Utf8ToCp1252(c.utf8)) << "id " << c.id;
}

// The expected values are raw code page 1252 bytes, so this test does not depend on Utf8ToCp1252
// being right.
TEST(MessageCatalogue, TextsAreCodePage1252Bytes) {
    const struct {
        int id;
        const char* bytes;
    } cases[] = {
        {2004, "Cat\xE9gorie"},
        {2065, "Cr\xE9"
               "er un ingr\xE9"
               "dient"},
        {4009, "L\xF6schen"},
        {4067, "Keine Informationen verf\xFC"
               "gbar"},
        {5047, "\xA1No conectado!"},
        {5059, "Autom\xE1tico"},
        {6085, "Contiene: %s\r\n\r\nPu\xF2 contenere tracce di: %s"},
    };
    // Some literals in the cases are split right after a hex escape. This keeps the letters that
    // follow from being read as more hex digits of that escape.
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueText(c.id), c.bytes) << "id " << c.id;
}

} // namespace
} // namespace ovl
