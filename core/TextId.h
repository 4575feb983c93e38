#pragma once

namespace ovl {

// The catalogue's texts by name. A numbered text's value is its French id, the number the
// `messages` command lists it under; the registry texts 1000 and 1001 exist in French only.
// The texts from kFirstUnnumberedText on are the program's own additions: they have no number
// in the listing and are asked for by name only.
constexpr int kFirstUnnumberedText = 10000;

enum class TextId : int {
    RegistryErrorHklm = 1000, // "ERREUR : Accès à la clef HKLM"
    RegistryErrorHkcu = 1001,

    // The main window
    MainTitle = 2000,
    ReferenceListCaption = 2001, // "Banque de données des ingrédients"
    LocalListCaption = 2002,
    SupplierColumn = 2003,
    CategoryLabel = 2004,
    ReferenceValuesCaption = 2005, // "Valeurs nutritionnelles à importer"
    LocalSearchCaption = 2006,     // "Recherche par le nom ou par le code interne"
    LocalValuesCaption = 2007,
    ImportButton = 2008,
    ClearButton = 2009, // "Effacer"
    SourceColumn = 2010,
    NameColumn = 2011,
    CodeColumn = 2012,
    LocalNameColumn = 2013,
    LocalCodeColumn = 2014,
    NameLabel = 2015,
    CategoryColumn = 2018,
    MainTitleServer = 2019, // the title when the local data source is "OVLLAN"
    CodeLabel = 2020,
    OneProductFound = 2021, // "%d produit trouvé."
    ProductsFound = 2022,   // "%d produits trouvés."
    ResetButton = 2023,     // "R\nE\nS\nE\nT"
    SupplierLabel = 2024,
    SupplierSelectionCommand = 2025, // "&Sélection des fournisseurs..."
    AboutCommand = 2026,
    SuppliersButton = 2027,
    StatusLabel = 2028,

    // The supplier selection and notice, the terms
    SupplierSelectionTitle = 2029,
    AuthorisedSuppliersCaption = 2030,
    SupplierNameColumn = 2031,
    SupplierUpdateColumn = 2032,
    OkButton = 2033,
    CancelButton = 2034,
    TermsTitle = 2035,
    AcceptTermsCheck = 2036,
    AcceptButton = 2037,
    RefuseButton = 2038,
    TermsCommand = 2039, // "Afficher les conditions d'utilisation..."
    Connected = 2040,
    SupplierUpdatesTitle = 2041,
    SuppliersUpdatedSince = 2042, // "Les fournisseurs suivants ont été mis à jour depuis le %s"
    SupplierUpdatesOkButton = 2043,
    ShowAgainCheck = 2044,
    UpdateColumn = 2045,
    OwnSuppliersCheck = 2046, // "Je m'engage à sélectionner uniquement mes fournisseurs."
    NotConnected = 2047,
    DatabaseInMaintenance = 2048,
    QuitQuestion = 2049,
    LegalNamesQuestion = 2050,
    FilterCaption = 2051,
    StrictFilterCheck = 2052, // "Rechercher uniquement dans les fournisseurs sélectionnés"
    LegalNamesUpdated = 2053,
    SourceLabel = 2054,

    // Messages and the two panes
    DetailValuesNotRequired = 2055,     // "VNS non exigées", in the product detail
    IngredientValuesNotRequired = 2056, // the same, in the ingredient's values
    LocalReleaseOlder = 2057,           // the local data release is older than the central one
    DataObsolete = 2058,                // the central data were released anew during the run
    Automatic = 2059,
    ReportErrorTip = 2060,
    ErrorReportTitle = 2061,
    ErrorReportCaption = 2062,
    ReportedProduct = 2063,      // "%s (%s réf : %s)"
    ErrorAlreadyReported = 2064, // "Erreur déjà signalée le %d/%m/%Y :\r\n\r\n"
    CreateIngredientButton = 2065,
    LegalNamesCommand = 2066, // "Mise à jour des dénominations légales de vente..."
    NotCommunicated = 2067,   // "Information non communiquée"
    ContainsUnknown = 2068,   // "Contient : Information non communiquée\r\n"
    TracesUnknown = 2069,
    Contains = 2070, // "Contient : %s\r\n"
    Traces = 2071,
    LegalSalesName = 2072,
    LegalSalesNameUnknown = 2073,
    Ingredients = 2074,
    IngredientsUnknown = 2075,
    Composition = 2076, // "Composition : %s : %G %%\r\n"
    CompositionUnknown = 2077,
    AdditivesCategoryAndCodes = 2078,
    AdditivesCategory = 2079,
    AdditivesCodes = 2080,
    SpecificMentions = 2081,
    NoMention = 2082, // "Aucune\r\n"
    NoAllergens = 2083,
    AllergensDeclared = 2084,
    AllergensTip = 2085, // "Contient : %s\r\n\r\nPeut contenir des traces de : %s"
    AllergensTipTitle = 2086,

    // The program's own texts, outside the numbered range
    DatabaseBusy = kFirstUnnumberedText, // before the driver's text of a busy database
    NoAccount,                           // the installation has no account to store under
    ProductsLoading,                     // "Chargement des produits", the product cache's progress
    UnstorableText,                      // a typed text that code page 1252 cannot hold
    // The standard button words of message boxes and dialogs, as the user's own system
    // words them; the toolkit's stock labels follow the process locale instead.
    YesAnswer,
    NoAnswer,
    OkAnswer,
    CancelAnswer,
};

} // namespace ovl
