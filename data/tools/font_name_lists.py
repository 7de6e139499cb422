"""The families of the font name table, grouped by where documents get them.
See font_name_schemes.py for the schemes."""

from font_name_schemes import (add, bt_table, face, faces, flat, pairs, ps,
                                 ps_table, same)


def standard_postscript():
    # The standard PostScript fonts map to the office faces that desktops
    # carry, except Helvetica, which the font map file usually redirects.
    tnr = "Times New Roman"
    flat("Times", tnr, "- Roman Bold Italic BoldItalic ,Bold ,Italic ,BoldItalic")
    flat("TimesNewRoman", tnr, "- Bold Italic BoldItalic ,Bold ,Italic ,BoldItalic")
    flat("TimesNewRomanMT", tnr, "- Bold Italic BoldItalic ExtraBold")
    for base in ("TimesLTStd", "TimesLTPro", "TimesTen", "TimesTenLTStd", "TimesEighteen"):
        flat(base, tnr, "Roman Bold Italic BoldItalic Semibold SemiboldItalic")
    flat("TimesLTStd", tnr, "ExtraBold Phonetic")
    flat("TimesNRMT", tnr, "- Bold Italic BoldItalic")
    pairs("""
        Times-Roman | Times New Roman
        Times New Roman | Times New Roman
        Times New Roman Bold | Times New Roman
        Times New Roman Italic | Times New Roman
        Times New Roman Bold Italic | Times New Roman
        TimesNewRomanPSMT | Times New Roman
        TimesNewRomanPS-BoldMT | Times New Roman
        TimesNewRomanPS-ItalicMT | Times New Roman
        TimesNewRomanPS-BoldItalicMT | Times New Roman
        TimesNewRomanPSMT,Bold | Times New Roman
        TimesNewRomanPSMT,Italic | Times New Roman
        TimesNewRomanPSMT,BoldItalic | Times New Roman
        TimesNewRomanMT-ExtraBold | Times New Roman
        TimesNewRomanMTExtraBold | Times New Roman
        TimesNewRomanPS-BoldItalic | Times New Roman
        TimesNewRomanPS-Bold | Times New Roman
        TimesNewRomanPS-Italic | Times New Roman
        Times-Roman,Bold | Times New Roman
        TimesRoman | Times New Roman
        TimesRoman,Bold | Times New Roman
        TimesRoman,Italic | Times New Roman
        TimesRoman,BoldItalic | Times New Roman
        TimesNewRomanCE | Times New Roman
        TimesNewRomanCYR | Times New Roman
        TimesNewRomanGreek | Times New Roman
        TimesNewRomanTUR | Times New Roman
        TimesNewRomanBaltic | Times New Roman
        Times New Roman CE | Times New Roman
        Times New Roman CYR | Times New Roman
        Times New Roman Greek | Times New Roman
        Times New Roman TUR | Times New Roman
        Times New Roman Baltic | Times New Roman
        Times New Roman Special G1 | Times New Roman Special G1
        TimesNewRomanSpecialG1 | Times New Roman Special G1
        Times New Roman Special G2 | Times New Roman Special G2
        TimesNewRomanSpecialG2 | Times New Roman Special G2
    """)
    # Courier and its clones become Courier New.
    cn = "Courier New"
    flat("Courier", cn, "- Roman Bold Oblique BoldOblique Italic BoldItalic ,Bold ,Italic ,BoldItalic")
    flat("CourierNew", cn, "- Bold Italic BoldItalic ,Bold ,Italic ,BoldItalic")
    flat("CourierStd", cn, "- Bold Oblique BoldOblique")
    flat("CourierMT", cn, "- Bold Oblique BoldOblique")
    pairs("""
        Courier New | Courier New
        Courier New Bold | Courier New
        Courier New Italic | Courier New
        Courier New Bold Italic | Courier New
        CourierNewPSMT | Courier New
        CourierNewPS-BoldMT | Courier New
        CourierNewPS-ItalicMT | Courier New
        CourierNewPS-BoldItalicMT | Courier New
        CourierNewCE | Courier New
        CourierNewCYR | Courier New
        CourierNewGreek | Courier New
        CourierNewTUR | Courier New
        CourierNewBaltic | Courier New
        Courier New CE | Courier New
        Courier New CYR | Courier New
        Courier New Greek | Courier New
        Courier New TUR | Courier New
        Courier New Baltic | Courier New
        CourierPS | Courier New
        Courier10PitchBT-Roman | Courier 10 Pitch
        Courier10PitchBT-Bold | Courier 10 Pitch
        Courier10PitchBT-Italic | Courier 10 Pitch
        Courier10PitchBT-BoldItalic | Courier 10 Pitch
        Courier 10 Pitch | Courier 10 Pitch
    """)
    ps_table("""
        Helvetica | Helvetica | - Roman Regular Bold Oblique BoldOblique Italic BoldItalic ,Bold ,Italic ,BoldItalic Light LightOblique Black BlackOblique Compressed ExtraCompressed UltraCompressed Heavy HeavyOblique Medium | bare
        Helvetica-Narrow | Helvetica Narrow | - Bold Oblique BoldOblique Roman | bare
        Helvetica-Condensed | Helvetica Narrow | - Bold Oblique BoldObl BoldOblique Roman | bare
        HelveticaNeue | Helvetica Neue | - Roman Bold Italic BoldItalic Light LightItalic UltraLight UltraLightItalic Thin ThinItalic Medium MediumItalic CondensedBold CondensedBlack Black BlackItalic Heavy HeavyItalic Condensed ExtraBlackCond BoldCond LightCond | bare
        HelveticaNeueLTStd | Helvetica Neue LT Std | Roman It Bd BdIt Lt LtIt Md MdIt Th ThIt UltLt UltLtIt Hv HvIt Blk BlkIt Cn CnO BdCn BdCnO LtCn LtCnO MdCn MdCnO BlkCn BlkCnO HvCn ThCn UltLtCn XBlkCn Ex BdEx LtEx MdEx BlkEx | bare
        HelveticaLTStd | Helvetica LT Std | Roman Obl Bold BoldObl Light LightObl Blk BlkObl Cond CondObl BoldCond BoldCondObl LightCond BlkCond Comp ExtraComp UltraComp Fractions | bare
        HelveticaRounded | Helvetica Rounded | Bold BoldOblique Black BoldCond | bare
        HelveticaInserat-Roman | Helvetica Inserat | -
    """)
    pairs("""
        Helvetica-Narrow-Bold | Helvetica Narrow
        Helvetica-Narrow-Oblique | Helvetica Narrow
        Helvetica-Narrow-BoldOblique | Helvetica Narrow
        Helvetica-Condensed-Bold | Helvetica Narrow
        Helvetica-Condensed-Oblique | Helvetica Narrow
        Helvetica-Condensed-BoldObl | Helvetica Narrow
        Helvetica-Condensed-Light | Helvetica Narrow
        Helvetica-Condensed-Black | Helvetica Narrow
        Helvetica Narrow | Helvetica Narrow
        Helvetica Neue | Helvetica Neue
        Helvetica Condensed | Helvetica Narrow
        HelveticaNarrow | Helvetica Narrow
        HelveticaCondensed | Helvetica Narrow
        HelveticaBlack | Helvetica Black
        HelveticaLight | Helvetica Light
        Helvetica Black | Helvetica Black
        Helvetica Light | Helvetica Light
        Symbol | Symbol
        SymbolMT | Symbol
        Symbol,Bold | Symbol
        Symbol,Italic | Symbol
        Symbol-Regular | Symbol
        SymbolPS | Symbol
        SymbolStd | Symbol
        SymbolITC | Symbol
        ZapfDingbats | ZapfDingbats
        ZapfDingbatsITC | ZapfDingbats
        ZapfDingbatsStd | ZapfDingbats
        ITCZapfDingbats | ZapfDingbats
        Dingbats | Dingbats
        ZapfChancery-MediumItalic | ZapfChancery
        ZapfChancery-Roman | ZapfChancery
        ZapfChancery-Bold | ZapfChancery
        ZapfChancery-Light | ZapfChancery Light
        ZapfChancery-LightItalic | ZapfChancery Light
        ZapfChancery-Demi | ZapfChancery Demi
        ZapfChanceryITCbyBT-MediumItal | ZapfChan Md BT
        ZapfChanceryStd-Medium | ZapfChancery
        ZapfChanceryStd-MediumItalic | ZapfChancery
        Zapf Chancery | ZapfChancery
    """)
    ps_table("""
        AvantGarde | AvantGarde | Book BookOblique Demi DemiOblique ExtraLight ExtraLightObl Medium MediumObl Bold BoldObl | reg=Book bold=Demi
        AvantGardeGothicITCbyBT | AvantGarde BT | Book BookOblique Demi DemiOblique Medium MediumOblique | reg=Book bold=Demi
        Bookman | Bookman | Light LightItalic Demi DemiItalic Medium MediumItalic Bold BoldItalic | reg=Light bold=Demi
        NewCenturySchlbk | Century Schoolbook | Roman Italic Bold BoldItalic | bare
        NewCenturySchlbkStd | Century Schoolbook | Roman Italic Bold BoldIt | bare
        Palatino | Palatino Linotype | Roman Italic Bold BoldItalic ,Bold ,Italic ,BoldItalic | bare
        PalatinoLinotype | Palatino Linotype | Roman Bold Italic BoldItalic ,Bold ,Italic ,BoldItalic | bare
        PalatinoNovaPro | Palatino Nova Pro | Regular Italic Bold BoldItalic Light LightItalic Medium MediumItalic Black BlackItalic | bare
    """)
    pairs("""
        Palatino Linotype | Palatino Linotype
        Palatino Linotype Bold | Palatino Linotype
        Palatino Linotype Italic | Palatino Linotype
        Palatino Linotype Bold Italic | Palatino Linotype
        NewCenturySchoolbook | Century Schoolbook
        New Century Schoolbook | Century Schoolbook
        ITC Avant Garde Gothic | AvantGarde
        ITCAvantGardeGothic | AvantGarde
        ITC Bookman | Bookman
        ITCBookman | Bookman
    """)


def office_faces():
    # Arial and its members carry the PostScript names of their TrueType fonts.
    ps_table("""
        Arial | Arial | - ,Bold ,Italic ,BoldItalic Bold Italic BoldItalic BoldMT ItalicMT BoldItalicMT Regular Black BlackItalic Narrow NarrowBold | bare
        ArialNarrow | Arial Narrow | - ,Bold ,Italic ,BoldItalic Bold Italic BoldItalic | bare
        ArialNova | Arial Nova | - Bold Italic BoldItalic Light LightItalic Cond CondBold CondItalic CondBoldItalic CondLight CondLightItalic | bare
    """)
    flat("ArialRounded", "Arial Rounded MT Bold", "+MTBold +MT-Bold +MTBold,Bold")
    flat("ArialUnicode", "Arial Unicode MS", "+MS +MS,Bold +MS,Italic +MS,BoldItalic +MS-Bold")
    pairs("""
        ArialMT | Arial
        ArialMT,Bold | Arial
        ArialMT,Italic | Arial
        ArialMT,BoldItalic | Arial
        ArialMT-Bold | Arial
        ArialMT-Italic | Arial
        ArialMT-BoldItalic | Arial
        Arial-Black | Arial Black
        Arial-BlackItalic | Arial Black
        Arial-Narrow | Arial Narrow
        Arial-NarrowBold | Arial Narrow
        Arial Bold | Arial
        Arial Italic | Arial
        Arial Bold Italic | Arial
        Arial Black | Arial Black
        ArialBlack | Arial Black
        ArialBlack,Bold | Arial Black
        ArialBlack,Italic | Arial Black
        ArialBlack-Regular | Arial Black
        Arial Narrow | Arial Narrow
        Arial Narrow Bold | Arial Narrow
        Arial Narrow Italic | Arial Narrow
        ArialNarrow-BoldItalicMT | Arial Narrow
        Arial Rounded MT Bold | Arial Rounded MT Bold
        Arial Unicode MS | Arial Unicode MS
        ArialCE | Arial
        ArialCYR | Arial
        ArialGreek | Arial
        ArialTUR | Arial
        ArialBaltic | Arial
        Arial CE | Arial
        Arial CYR | Arial
        Arial Greek | Arial
        Arial TUR | Arial
        Arial Baltic | Arial
        ArialHebrew | Arial Hebrew
        ArialHebrew-Bold | Arial Hebrew
        ArialHebrew-Light | Arial Hebrew Light
        Arial Hebrew | Arial Hebrew
        Arial Nova | Arial Nova
        Arial Nova Light | Arial Nova Light
        Arial Nova Cond | Arial Nova Cond
        Arial Nova Cond Light | Arial Nova Cond Light
    """)
    faces("""
        Verdana | - Bold Italic BoldItalic Regular
        Tahoma | - Bold Regular
        Georgia | - Bold Italic BoldItalic Regular
        Trebuchet MS | - Bold Italic BoldItalic | TrebuchetMS-Bold TrebuchetMS-Italic Trebuchet-BoldItalic TrebuchetMS-BoldItalic
        Comic Sans MS | - Bold Italic BoldItalic | ComicSansMS-Bold ComicSansMS-Italic ComicSansMS-BoldItalic
        Impact | - Regular
        Webdings | - Regular
        Wingdings | - Regular
        Wingdings 2 | | Wingdings2-Regular Wingdings-2 WingDings2
        Wingdings 3 | | Wingdings3-Regular Wingdings-3 WingDings3
        Calibri | - Bold Italic BoldItalic Regular
        Calibri Light | | Calibri-Light Calibri-LightItalic
        Cambria | - Bold Italic BoldItalic Regular
        Cambria Math | | CambriaMath Cambria-Math
        Candara | - Bold Italic BoldItalic Regular
        Candara Light | | Candara-Light Candara-LightItalic
        Consolas | - Bold Italic BoldItalic Regular
        Constantia | - Bold Italic BoldItalic Regular
        Corbel | - Bold Italic BoldItalic Regular
        Corbel Light | | Corbel-Light Corbel-LightItalic
        Segoe UI | - Bold Italic BoldItalic Regular | SegoeUI-Bold SegoeUI-Italic SegoeUI-BoldItalic
        Segoe UI Light | | SegoeUI-Light SegoeUI-LightItalic
        Segoe UI Semilight | | SegoeUI-Semilight SegoeUI-SemilightItalic
        Segoe UI Semibold | | SegoeUI-Semibold SegoeUI-SemiboldItalic SegoeUI-SemiBold
        Segoe UI Black | | SegoeUI-Black SegoeUI-BlackItalic
        Segoe UI Symbol | | SegoeUISymbol SegoeUI-Symbol
        Segoe UI Emoji | | SegoeUIEmoji
        Segoe UI Historic | | SegoeUIHistoric
        Segoe Print | - Bold | SegoePrint-Bold
        Segoe Script | - Bold | SegoeScript-Bold
        Segoe MDL2 Assets | | SegoeMDL2Assets
        Segoe Fluent Icons | | SegoeFluentIcons
        Segoe UI Variable | | SegoeUIVariable
        Aptos | - Bold Italic BoldItalic Regular
        Aptos Light | | Aptos-Light
        Aptos SemiBold | | Aptos-SemiBold
        Aptos ExtraBold | | Aptos-ExtraBold
        Aptos Black | | Aptos-Black
        Aptos Narrow | | AptosNarrow AptosNarrow-Bold AptosNarrow-Italic
        Aptos Display | | AptosDisplay AptosDisplay-Bold
        Aptos Mono | | AptosMono AptosMono-Bold
        Aptos Serif | | AptosSerif AptosSerif-Bold AptosSerif-Italic
        Microsoft Sans Serif | | MicrosoftSansSerif MicrosoftSansSerif-Regular
        MS Sans Serif | | MSSansSerif MS-SansSerif MSSansSerif-Regular
        Lucida Console | | LucidaConsole LucidaConsole-Regular
        Lucida Sans Unicode | | LucidaSansUnicode LucidaSansUnicode-Regular
        Book Antiqua | - Bold Italic BoldItalic Regular | BookAntiqua-BoldItalic
        Bookman Old Style | - Bold Italic BoldItalic Regular | BookmanOldStyle-Roman BookmanOldStyle-Semibold
        Century Gothic | - Bold Italic BoldItalic Regular | CenturyGothic-Regular
        Century Schoolbook | - Bold Italic BoldItalic Regular Roman
        Century | - Regular Bold Italic
        Garamond | - Bold Italic Regular BoldItalic | Garamond-Roman
        Franklin Gothic Medium | | FranklinGothic-Medium FranklinGothic-MediumItalic FranklinGothicMedium-Regular FranklinGothicMedium-Italic
        Franklin Gothic Book | | FranklinGothic-Book FranklinGothic-BookItalic
        Franklin Gothic Demi | | FranklinGothic-Demi FranklinGothic-DemiItalic
        Franklin Gothic Heavy | | FranklinGothic-Heavy FranklinGothic-HeavyItalic
        Gill Sans MT | - Bold Italic BoldItalic Regular
        Tw Cen MT | | TwCenMT-Regular TwCenMT-Bold TwCenMT-Italic TwCenMT-BoldItalic
        Rockwell | - Bold Italic BoldItalic Regular
        Agency FB | | AgencyFB-Reg AgencyFB-Bold AgencyFB-Regular
        Baskerville Old Face | | BaskOldFace BaskervilleOldFace
        Bell MT | | BellMT BellMTBold BellMTItalic BellMT-Bold BellMT-Italic
        Berlin Sans FB | | BerlinSansFB-Reg BerlinSansFB-Bold BerlinSansFB-Regular
        Bernard MT Condensed | | BernardMT-Condensed
        Bodoni MT | - Bold Italic BoldItalic Regular
        Britannic Bold | | BritannicBold
        Brush Script MT | | BrushScriptMT BrushScriptMT-Italic
        Calisto MT | - Bold Italic BoldItalic
        Cooper Black | | CooperBlack CooperBlack-Regular
        Copperplate Gothic Bold | | CopperplateGothic-Bold
        Copperplate Gothic Light | | CopperplateGothic-Light
        Elephant | - Regular Italic
        Engravers MT | | EngraversMT EngraversMT-Regular EngraversMT-Bold
        Footlight MT Light | | FootlightMTLight
        Gloucester MT Extra Condensed | | GloucesterMT-ExtraCondensed
        Goudy Old Style | | GoudyOldStyleT-Regular GoudyOldStyleT-Bold GoudyOldStyleT-Italic
        Haettenschweiler | - Regular
        High Tower Text | | HighTowerText-Reg HighTowerText-Italic
        Imprint MT Shadow | | ImprintMT-Shadow
        Lucida Bright | | LucidaBright LucidaBright-Demi LucidaBright-Italic LucidaBright-DemiItalic
        Lucida Calligraphy | | LucidaCalligraphy-Italic
        Lucida Fax | | LucidaFax LucidaFax-Demi LucidaFax-Italic LucidaFax-DemiItalic
        Lucida Handwriting | | LucidaHandwriting-Italic
        Lucida Sans | | LucidaSans LucidaSans-Demi LucidaSans-Italic LucidaSans-DemiItalic LucidaSans-Bold LucidaSans-BoldItalic
        Lucida Sans Typewriter | | LucidaSans-Typewriter LucidaSans-TypewriterBold LucidaSans-TypewriterOblique LucidaSans-TypewriterBoldOblique
        Lucida Bright Math | | LucidaBright-Math
        Maiandra GD | | MaiandraGD-Regular
        Modern No. 20 | | ModernNo.20 ModernNo20
        Monotype Corsiva | | MonotypeCorsiva MonotypeCorsiva-Regular
        OCR A Extended | | OCRAExtended
        Old English Text MT | | OldEnglishTextMT
        Papyrus | | Papyrus-Regular Papyrus-Condensed
        Perpetua | - Bold Italic BoldItalic Regular
        Script MT Bold | | ScriptMTBold
        Showcard Gothic | | ShowcardGothic-Reg
        Stencil | - Regular
        Tempus Sans ITC | | TempusSansITC
        Wide Latin | | WideLatin
        Sylfaen | - Regular
        Mangal | - Regular Bold
        David | - Bold
        Miriam | - Fixed
        Arabic Typesetting | | ArabicTypesetting
        Traditional Arabic | | TraditionalArabic TraditionalArabic-Bold
        Simplified Arabic | | SimplifiedArabic SimplifiedArabic-Bold SimplifiedArabicFixed
        Angsana New | | AngsanaNew AngsanaNew-Bold AngsanaNew-Italic AngsanaNew-BoldItalic
        Browallia New | | BrowalliaNew BrowalliaNew-Bold
        Cordia New | | CordiaNew CordiaNew-Bold
    """)
    faces("""
        Bahnschrift | - Bold Light SemiBold Condensed SemiCondensed
        Sitka Text | | SitkaText SitkaText-Bold SitkaText-Italic
        Sitka Small | | SitkaSmall SitkaSmall-Bold
        Sitka Heading | | SitkaHeading SitkaHeading-Bold
        Sitka Subheading | | SitkaSubheading
        Sitka Display | | SitkaDisplay
        Sitka Banner | | SitkaBanner
        Gabriola | - Regular
        Ink Free | | InkFree
        MS Serif | | MSSerif MS-Serif
        MS Reference Sans Serif | | MSReferenceSansSerif MSReferenceSansSerif-Bold
        MS Reference Specialty | | MSReferenceSpecialty
        MS Outlook | | MSOutlook
        MT Extra | | MT-Extra MTExtra MTExtraTiger
        Marlett | - Regular
        Franklin Gothic Demi Cond | | FranklinGothic-DemiCond
        Franklin Gothic Medium Cond | | FranklinGothic-MediumCond
        Franklin Gothic Condensed | | FranklinGothic-Condensed
        Franklin Gothic Extra Condensed | | FranklinGothic-ExtraCondensed
        Gill Sans MT Condensed | | GillSansMT-Condensed GillSansMT-BoldCondensed
        Gill Sans MT Ext Condensed Bold | | GillSansMT-ExtraCondensedBold
        Gill Sans Ultra Bold | | GillSans-UltraBold GillSansUltraBold
        Gill Sans Ultra Bold Condensed | | GillSans-UltraBoldCondensed
        Tw Cen MT Condensed | | TwCenMT-Condensed TwCenMT-CondensedBold
        Tw Cen MT Condensed Extra Bold | | TwCenMT-CondensedExtraBold
        Rockwell Condensed | | Rockwell-Condensed Rockwell-CondensedBold
        Rockwell Extra Bold | | Rockwell-ExtraBold
        Rockwell Nova | | RockwellNova RockwellNova-Bold RockwellNova-Italic
        Algerian | - Regular
        Bauhaus 93 | | Bauhaus93
        Berlin Sans FB Demi | | BerlinSansFBDemi-Bold
        Blackadder ITC | | BlackadderITC-Regular
        Bodoni MT Black | | BodoniMTBlack BodoniMTBlack-Italic BodoniMT-Black
        Bodoni MT Condensed | | BodoniMTCondensed BodoniMTCondensed-Bold BodoniMTCondensed-Italic
        Bodoni MT Poster Compressed | | BodoniMTPosterCompressed
        Bradley Hand ITC | | BradleyHandITC
        Broadway | - Regular
        Castellar | - Regular
        Centaur | - Regular
        Chiller | | Chiller-Regular
        Colonna MT | | ColonnaMT
        Curlz MT | | CurlzMT
        Edwardian Script ITC | | EdwardianScriptITC
        Eras Bold ITC | | ErasITC-Bold
        Eras Demi ITC | | ErasITC-Demi
        Eras Light ITC | | ErasITC-Light
        Eras Medium ITC | | ErasITC-Medium
        Felix Titling | | FelixTitlingMT
        Forte | - Regular
        Freestyle Script | | FreestyleScript-Regular
        French Script MT | | FrenchScriptMT
        Gigi | | Gigi-Regular
        Goudy Stout | | GoudyStout
        Harlow Solid Italic | | HarlowSolid HarlowSolid-Italic
        Harrington | - Regular
        Informal Roman | | InformalRoman-Regular
        Jokerman | | Jokerman-Regular
        Juice ITC | | JuiceITC-Regular
        Kristen ITC | | KristenITC-Regular
        Kunstler Script | | KunstlerScript
        Lucida Grande | | LucidaGrande LucidaGrande-Bold
        Magneto | | Magneto-Bold
        Matura MT Script Capitals | | MaturaMTScriptCapitals
        Mistral | - Regular
        Niagara Engraved | | NiagaraEngraved-Reg
        Niagara Solid | | NiagaraSolid-Reg
        Onyx | - Regular
        Palace Script MT | | PalaceScriptMT
        Parchment | | Parchment-Regular
        Perpetua Titling MT | | PerpetuaTitlingMT-Bold PerpetuaTitlingMT-Light
        Playbill | - Regular
        Poor Richard | | PoorRichard-Regular
        Pristina | | Pristina-Regular
        Rage Italic | | RageItalic
        Ravie | - Regular
        Snap ITC | | SnapITC-Regular
        Viner Hand ITC | | VinerHandITC
        Vivaldi | | Vivaldii Vivaldi-Italic
        Vladimir Script | | VladimirScript
        Leelawadee | - Bold
        Leelawadee UI | | LeelawadeeUI LeelawadeeUI-Bold LeelawadeeUI-Semilight
        Gadugi | - Bold
        Ebrima | - Bold
        Nirmala UI | | NirmalaUI NirmalaUI-Bold NirmalaUI-Semilight
        Javanese Text | | JavaneseText
        Myanmar Text | | MyanmarText MyanmarText-Bold
        Mongolian Baiti | | MongolianBaiti
        Microsoft Himalaya | | MicrosoftHimalaya
        Microsoft New Tai Lue | | MicrosoftNewTaiLue
        Microsoft PhagsPa | | MicrosoftPhagsPa
        Microsoft Tai Le | | MicrosoftTaiLe
        Microsoft Uighur | | MicrosoftUighur
        Microsoft Yi Baiti | | MicrosoftYiBaiti
        MV Boli | | MVBoli
        Latha | - Bold
        Gautami | - Bold
        Kartika | - Bold
        Raavi | - Bold
        Shruti | - Bold
        Tunga | - Bold
        Vrinda | - Bold
        Kalinga | - Bold
        Iskoola Pota | | IskoolaPota IskoolaPota-Bold
        Euphemia | | EuphemiaUCAS EuphemiaUCAS-Bold EuphemiaUCAS-Italic Euphemia-Regular
        Plantagenet Cherokee | | PlantagenetCherokee
        Gisha | - Bold
        Narkisim | - Regular
        Levenim MT | | LevenimMT LevenimMT-Bold
        Aharoni | - Bold
        FrankRuehl | - Regular
        Andalus | - Regular
        Sakkal Majalla | | SakkalMajalla SakkalMajalla-Bold
        Urdu Typesetting | | UrduTypesetting
        Estrangelo Edessa | | EstrangeloEdessa
        AngsanaUPC | - Bold Italic BoldItalic
        BrowalliaUPC | - Bold
        CordiaUPC | - Bold
        DilleniaUPC | - Bold
        EucrosiaUPC | - Bold
        FreesiaUPC | - Bold
        IrisUPC | - Bold
        JasmineUPC | - Bold
        KodchiangUPC | - Bold
        LilyUPC | - Bold
        DokChampa | - Regular
        Daun Penh | | DaunPenh
        Khmer UI | | KhmerUI KhmerUI-Bold
        Lao UI | | LaoUI LaoUI-Bold
        MoolBoran | - Regular
        Shonar Bangla | | ShonarBangla ShonarBangla-Bold
        Vani | - Bold
        Utsaah | - Bold Italic
        Aparajita | - Bold Italic
        Kokila | - Bold Italic
        Vijaya | - Bold
        Nyala | - Regular
        Tahoma Bold | | TahomaBold
        Cascadia Code | | CascadiaCode CascadiaCode-Regular CascadiaCode-Bold
        Cascadia Mono | | CascadiaMono CascadiaMono-Regular CascadiaMono-Bold
        Selawik | - Bold Light Semibold
        Dubai | - Bold Light Medium
        Grandview | - Bold Italic
        Seaford | - Bold Italic
        Skeena | - Bold Italic
        Tenorite | - Bold Italic
        Bierstadt | - Bold Italic
    """, comma=False)
    pairs("""
        Wingdings | Wingdings
        Wingdings 2 | Wingdings 2
        Wingdings 3 | Wingdings 3
        Wingdings2 | Wingdings 2
        Wingdings3 | Wingdings 3
        Wingdings-Regular | Wingdings
        Webdings | Webdings
        Symbol | Symbol
    """)


def type_libraries():
    # PostScript Type 1 and OpenType families of the large type libraries.
    ps_table("""
        Aachen | Aachen | Bold Medium
        ACaslon | ACaslon | Regular Italic $S2 Bold BoldItalic SemiboldItalic Ornaments
        ACaslonPro | Adobe Caslon Pro | Regular Italic Semibold SemiboldItalic Bold BoldItalic
        AGaramond | AGaramond | Regular Italic $S2 Bold BoldItalic Titling
        AGaramondPro | Adobe Garamond Pro | Regular Italic Semibold SemiboldItalic Bold BoldItalic
        AJenson | AJenson | Regular Italic $S2 Bold BoldItalic
        AJensonPro | Adobe Jenson Pro | $P4 $SI $LI Capt Subh Disp
        Albertus | Albertus | - Italic Light ExtraBold | bare
        AlbertusMT | Albertus MT | - Italic Light | bare
        AmericanTypewriter | American Typewriter | - Bold Light Medium Condensed CondensedBold CondensedLight Semibold | bare
        Americana | Americana | - Bold ExtraBold Italic | bare
        AntiqueOlive | Antique Olive | Roman Italic Bold Compact Light Black Nord NordItalic
        Arcadia | Arcadia | Regular
        ArnoPro | Arno Pro | Regular Italic Bold BoldItalic Semibold SemiboldItalic Smbd SmbdItalic Caption Subhead Display LightDisplay
        Avenir | Avenir | Book BookOblique Roman Oblique Medium MediumOblique Heavy HeavyOblique Black BlackOblique Light LightOblique
        AvenirLTStd | Avenir LT Std | Book BookOblique Roman Oblique Medium MediumOblique Heavy HeavyOblique Black BlackOblique Light LightOblique
        AvenirNext | Avenir Next | Regular Italic Bold BoldItalic DemiBold DemiBoldItalic Medium MediumItalic Heavy HeavyItalic UltraLight UltraLightItalic
        AvenirNextLTPro | Avenir Next LT Pro | Regular It Bold BoldIt Demi DemiIt Medium MediumIt Heavy UltLt Cn BoldCn DemiCn MediumCn HeavyCn UltLtCn
        AvenirNextCondensed | Avenir Next Condensed | Regular Italic Bold BoldItalic DemiBold Medium Heavy UltraLight
        Banco | Banco | - Light | bare
        BauerBodoni | Bauer Bodoni | Roman Italic Bold BoldItalic Black BlackItalic BoldCondensed
        Belwe | Belwe | Light Medium Bold Condensed
        Bembo | Bembo | - Italic Bold BoldItalic Semibold SemiboldItalic ExtraBold ExtraBoldItalic | bare
        Benguiat | Benguiat | Book BookItalic Bold BoldItalic Medium MediumItalic | reg=Book
        BenguiatGothic | Benguiat Gothic | Book BookOblique Bold BoldOblique Medium Heavy | reg=Book
        Berkeley | Berkeley | Book BookItalic Bold BoldItalic Medium Black | reg=Book
        BerkeleyOldstyleStd | Berkeley Oldstyle Std | Book BookItalic Bold BoldItalic Medium Black | reg=Book
        Berling | Berling | Roman Italic Bold BoldItalic
        BernhardModern | Bernhard Modern | Roman Italic Bold BoldItalic
        BickhamScriptPro | Bickham Script Pro | Regular Bold Semibold
        Birch | Birch | -
        Blackoak | Blackoak | -
        Bodoni | Bodoni | - Italic Bold BoldItalic Poster PosterCompressed Book BookItalic | bare
        BookmanITC | ITC Bookman | Light LightItalic Demi DemiItalic Medium Bold | reg=Light bold=Demi
        Briem | Briem Akademi | -
        BrushScript | Brush Script | - Std | bare
        Bulmer | Bulmer | Roman Italic Bold BoldItalic
        Caecilia | Caecilia | Roman Italic Bold BoldItalic Light LightItalic Heavy HeavyItalic
        CaflischScriptPro | Caflisch Script Pro | Regular Bold Light Semibold
        Candida | Candida | Roman Italic Bold
        CascadeScript | Cascade Script | - LTStd | bare
        Caslon3 | Caslon 3 | Roman Italic
        Caslon540 | Caslon 540 | Roman Italic
        CaslonOpenFace | Caslon Open Face | - LTStd | bare
        CaslonTwoTwentyFour | Caslon 224 | Book BookItalic Medium MediumItalic Bold BoldItalic Black BlackItalic | reg=Book
        Centennial | Centennial | Light LightItalic Roman Italic Bold BoldItalic Black BlackItalic
        CenturyExpanded | Century Expanded | - Italic | bare
        CenturyOldStyle | Century Old Style | Regular Italic Bold
        Chaparral | Chaparral | Regular
        ChaparralPro | Chaparral Pro | Regular Italic Bold BoldIt Light LightIt Semibold SemiboldIt
        Charlemagne | Charlemagne | Regular Bold
        CharlemagneStd | Charlemagne Std | Bold
        Charme | Charme | -
        Charter | Charter | Roman Italic Bold BoldItalic Black BlackItalic
        Cheltenham | Cheltenham | Book BookItalic Bold BoldItalic Light LightItalic Ultra UltraItalic BoldCondensed | reg=Book
        Cochin | Cochin | - Bold Italic BoldItalic | bare
        Concorde | Concorde | Roman Italic Bold BoldItalic
        Corona | Corona | - Italic Bold BoldItalic | bare
        Coronet | Coronet | Regular Bold
        Critter | Critter | -
        CronosPro | Cronos Pro | Regular It Bold BoldIt Lt LtIt Semibold SemiboldIt
        Cutout | Cutout | -
        Delphin | Delphin | IA IIA
        Didot | Didot | - Bold Italic HTF | bare
        DomCasual | Dom Casual | - Bold | bare
        DucDeBerry | Duc De Berry | - LTStd | bare
        EgyptienneF | Egyptienne F | Roman Italic Bold Black
        Ellington | Ellington | Light LightItalic Regular Italic Bold BoldItalic ExtraBold
        Else | Else NPL | Light Medium SemiBold Bold
        Eurostile | Eurostile | - Oblique Bold BoldOblique Demi DemiOblique Condensed BoldCondensed ExtendedTwo BoldExtendedTwo Black Heavy | bare
        EurostileLTStd | Eurostile LT Std | - Oblique Bold BoldOblique Demi DemiOblique Cn BoldCn Ex2 BoldEx2 | bare
        Excelsior | Excelsior | Roman Italic Bold
        ExPonto | Ex Ponto | Regular Light Bold
        Fairfield | Fairfield | LightItalic Light Medium MediumItalic Bold BoldItalic Heavy HeavyItalic
        Fenice | Fenice | Light LightItalic Regular Italic Bold BoldItalic Ultra UltraItalic
        Flora | Flora | Medium Bold | reg=Medium
        Folio | Folio | Light Medium Bold ExtraBold BoldCondensed | reg=Medium
        Formata | Formata | Regular Italic Bold BoldItalic Light LightItalic Medium MediumItalic
        FranklinGothicStd | Franklin Gothic Std | Book BookItalic Demi DemiItalic Heavy HeavyItalic Condensed ExtraCond BookCondensed DemiCondensed | reg=Book bold=Demi
        FrizQuadrata | Friz Quadrata | - Bold | bare
        Frutiger | Frutiger | Roman Italic Bold BoldItalic Light LightItalic Black BlackItalic UltraBlack Condensed BoldCn LightCn BlackCn ExtraBlackCn Cn
        FrutigerLTStd | Frutiger LT Std | Roman Italic Bold BoldItalic Light LightItalic Black BlackItalic UltraBlack Cn BoldCn LightCn BlackCn ExtraBlackCn
        Futura | Futura | Book BookOblique Bold BoldOblique Light LightOblique Heavy HeavyOblique ExtraBold ExtraBoldOblique Medium MediumOblique MediumItalic Condensed CondensedBold CondensedLight CondensedExtraBold CondensedMedium CondensedOblique | reg=Book bare
        FuturaStd | Futura Std | Book BookOblique Bold BoldOblique Light LightOblique Heavy HeavyOblique ExtraBold ExtraBoldOblique Medium MediumOblique Condensed CondensedBold CondensedLight CondensedExtraBd CondensedOblique | reg=Book
        FuturaPT | Futura PT | Book BookObl Bold BoldObl Light LightObl Heavy Medium Demi ExtraBold Cond CondMedium CondBold | reg=Book
        Galliard | Galliard | Roman Italic Bold BoldItalic Black BlackItalic Ultra UltraItalic
        Gamma | Gamma | Book BookItalic Medium Bold Black | reg=Book
        Garamond3 | Garamond 3 | - Italic Bold BoldItalic | bare
        GaramondPremrPro | Garamond Premier Pro | - It Bd BdIt Smbd SmbdIt Med MedIt Capt Subh Disp | bare
        GaramondITC | ITC Garamond | Book BookItalic Bold BoldItalic Light LightItalic Ultra BookCondensed | reg=Book
        GillSans | Gill Sans | - Italic Bold BoldItalic Light LightItalic ExtraBold Condensed BoldCondensed | bare
        GillSansStd | Gill Sans Std | - Italic Bold BoldItalic Light LightItalic ExtraBold Condensed BoldCondensed UltraBold | bare
        GillSansNova | Gill Sans Nova | - Italic Bold BoldItalic Light Medium SemiBold Cond | bare
        Glypha | Glypha | - Oblique Bold BoldOblique Light LightOblique Thin ThinOblique Black BlackOblique | bare
        GoudyOldStyle | Goudy Old Style | - Italic Bold BoldItalic ExtraBold | bare
        Goudy | Goudy | - Italic Bold BoldItalic ExtraBold Heavyface | bare
        GoudyTextMT | Goudy Text MT | - Lombardic | bare
        Granjon | Granjon | - Italic Bold | bare
        Helvetica-Black | Helvetica Black | - Oblique | bare
        Hiroshige | Hiroshige | Book BookItalic Medium MediumItalic Bold BoldItalic Black BlackItalic | reg=Book
        HoboStd | Hobo Std | -
        Hobo | Hobo | -
        HypatiaSansPro | Hypatia Sans Pro | Regular It Bold BoldIt Light LightIt Semibold SemiboldIt Black
        Impressum | Impressum | Roman Italic Bold
        Industria | Industria | Solid Inline
        Insignia | Insignia | - LTStd | bare
        Isadora | Isadora | Regular Bold
        Italia | Italia | Book Medium Bold | reg=Book
        JansonText | Janson Text | Roman Italic Bold BoldItalic Black BlackItalic
        Joanna | Joanna | - Italic Bold BoldItalic SemiBold ExtraBold | bare
        JoannaMT | Joanna MT | - Italic Bold BoldItalic SemiBold ExtraBold | bare
        Kabel | Kabel | Book Medium Demi Bold Ultra | reg=Book
        Kaufmann | Kaufmann | - Bold | bare
        KeplerStd | Kepler Std | Regular Italic Bold BoldItalic Semibold Medium Light Black
        Kigali | Kigali | Roman Block ZigZag
        Korinna | Korinna | Regular Bold KursivRegular KursivBold
        KuenstlerScript | Kuenstler Script | Medium TwoBold Black
        LetterGothic | Letter Gothic | - Bold Slanted BoldSlanted | bare
        LetterGothicStd | Letter Gothic Std | - Bold Slanted BoldSlanted | bare
        Life | Life | Roman Italic Bold
        LinotypeDidot | Linotype Didot | Roman Italic Bold Headline OpenFace
        Linoscript | Linoscript | -
        Linotext | Linotext | -
        Lithos | Lithos | Regular Black ExtraLight Light Bold
        LithosPro | Lithos Pro | Regular Black
        LubalinGraph | Lubalin Graph | Book BookOblique Demi DemiOblique ExtraLight Medium Bold | reg=Book bold=Demi
        Machine | Machine | - Bold | bare
        Madrone | Madrone | -
        Mantinia | Mantinia | Regular
        Matura | Matura | -
        Melior | Melior | - Italic Bold BoldItalic | bare
        Memphis | Memphis | Medium MediumItalic Bold BoldItalic ExtraBold Light LightItalic | reg=Medium
        Meridien | Meridien | Roman Italic Medium MediumItalic Bold BoldItalic
        Minion | Minion | Regular Italic $S2 Bold BoldItalic Black DisplayRegular DisplayItalic Condensed CondensedItalic
        MinionPro | Minion Pro | $P4 $MI $SI Cn CnIt MediumCn SemiboldCn BoldCn BoldCnIt Capt It Subh Disp BoldDisp
        Minister | Minister | Light LightItalic Book BookItalic Bold BoldItalic Black | reg=Book
        Mistral | Mistral | -
        Myriad | Myriad | Roman Italic Bold BoldItalic Tilt Sketch Light
        MyriadPro | Myriad Pro | $P4 $SI $LI $KI Cond CondIt BoldCond BoldCondIt LightCond SemiboldCond SemiCn SemiboldCondIt BlackCond SemiExt BoldSemiExt
        MyriadWebPro | Myriad Web Pro | - Bold Italic | bare
        MyriadArabic | Myriad Arabic | Regular Bold
        MyriadHebrew | Myriad Hebrew | Regular Bold
        Mythos | Mythos | -
        NeueHammerUnziale | Neue Hammer Unziale | -
        NewBaskerville | New Baskerville | Roman Italic Bold BoldItalic SemiBold SemiBoldItalic Black BlackItalic
        NewsGothic | News Gothic | - Oblique Bold BoldOblique | bare
        NewsGothicMT | News Gothic MT | - Bold Italic BoldItalic | bare
        Nofret | Nofret | Regular Italic Bold BoldItalic Light LightItalic Medium
        NuevaStd | Nueva Std | Regular Italic Bold BoldItalic Cond CondItalic BoldCond BoldCondItalic
        NuptialScript | Nuptial Script | - LTStd | bare
        OceanSans | Ocean Sans | Book BookItalic Bold BoldItalic Light LightItalic Semibold Extra Black | reg=Book
        OfficinaSans | Officina Sans | Book BookItalic Bold BoldItalic Medium Black ExtraBold | reg=Book
        OfficinaSerif | Officina Serif | Book BookItalic Bold BoldItalic Medium Black ExtraBold | reg=Book
        OldStyleSeven | Old Style 7 | - Italic | bare
        Olympian | Olympian | Roman Italic Bold BoldItalic
        Omnia | Omnia | -
        Ondine | Ondine | - LTStd | bare
        Optima | Optima | - Oblique Bold BoldOblique Italic BoldItalic ExtraBlack Black Medium DemiBold Roman Regular | bare
        OptimaLTStd | Optima LT Std | - Italic Bold BoldItalic Medium DemiBold Black ExtraBlack DemiBoldItalic BlackItalic | bare
        Orator | Orator | - Slanted | bare
        OratorStd | Orator Std | - Slanted | bare
        Ouch | Ouch | -
        Pepita | Pepita | - Std | bare
        Peignot | Peignot | Light Demi Bold
        Photina | Photina | - Italic Bold BoldItalic SemiBold SemiBoldItalic Ultra UltraItalic | bare
        Plantin | Plantin | - Italic Bold BoldItalic Light LightItalic Semibold SemiboldItalic BoldCondensed | bare
        PlantinMT | Plantin MT | - Italic Bold BoldItalic Light LightItalic | bare
        PoeticaStd | Poetica Std | -
        PoeticaChanceryI | Poetica Std | -
        Pompeia | Pompeia | - Inline | bare
        Poplar | Poplar | - Std | bare
        PostAntiqua | Post Antiqua | Roman Bold
        PresentScript | Present Script | - LTStd | bare
        PrestigeEliteStd | Prestige Elite Std | Bd Slanted
        Raleigh | Raleigh | - Medium Bold DemiBold | bare
        Revue | Revue | - Shadow Std | bare
        Rockwell | Rockwell | Light LightItalic ExtraBoldItalic | bare
        RussellSquare | Russell Square | - Oblique | bare
        Rusticana | Rusticana | -
        Sabon | Sabon | Roman Italic Bold BoldItalic
        SabonLTStd | Sabon LT Std | Roman Italic Bold BoldItalic
        Sassafras | Sassafras | - Std | bare
        ScriptMTStd | Script MT Std | Bold
        Serifa | Serifa | Roman Italic Bold BoldItalic Black Light LightItalic Thin ThinItalic
        ShelleyScript | Shelley Script | Allegro Andante Volante
        Sho | Sho | Roman Std
        Sonata | Sonata | - Std | bare
        Souvenir | Souvenir | Light LightItalic Demi DemiItalic Medium MediumItalic Bold BoldItalic | reg=Light bold=Demi
        Spartan | Spartan | Book Medium Heavy Black Light | reg=Book
        Spectrum | Spectrum | Roman Italic Semibold
        Spring | Spring | Regular Light
        StempelGaramond | Stempel Garamond | Roman Italic Bold BoldItalic
        StempelGaramondLTStd | Stempel Garamond LT Std | Roman Italic Bold BoldItalic
        StempelSchneidler | Stempel Schneidler | Roman Italic Bold BoldItalic Light LightItalic Medium MediumItalic Black BlackItalic
        Stencil | Stencil | - Bold Std | bare
        StoneInformal | Stone Informal | - Italic Bold BoldItalic Semibold SemiboldItalic | bare
        StoneSans | Stone Sans | - Italic Bold BoldItalic Semibold SemiboldItalic | bare
        StoneSerif | Stone Serif | - Italic Bold BoldItalic Semibold SemiboldItalic | bare
        Syntax | Syntax | Roman Italic Bold Black UltraBlack
        Tekton | Tekton | - Oblique Bold BoldOblique | bare
        TektonPro | Tekton Pro | Regular Bold BoldCond BoldExt BoldObl Cond Ext Obl
        TiepoloITC | ITC Tiepolo | Book BookItalic Bold BoldItalic Black BlackItalic | reg=Book
        Tiffany | Tiffany | - Italic Demi DemiItalic Heavy HeavyItalic | bare
        TimesEuropa | Times Europa | Roman Italic Bold BoldItalic
        TodaySans | Today Sans | Regular Italic Bold Light Medium Black
        Toolbox | Toolbox | -
        TradeGothic | Trade Gothic | - Oblique Bold BoldOblique Light LightOblique BoldTwo BoldTwoOblique CondEighteen CondEighteenObl BoldCondTwenty BoldCondTwentyObl | bare
        TradeGothicLTStd | Trade Gothic LT Std | - Obl Bold BoldObl Light LightObl Bd2 Bd2Obl Cn18 Cn18Obl BdCn20 BdCn20Obl Extended BoldExtended | bare
        Trajan | Trajan | Regular Bold
        TrajanPro | Trajan Pro | Regular Bold
        TrajanPro3 | Trajan Pro 3 | Regular Bold Light Semibold Black
        TrumpMediaeval | Trump Mediaeval | Roman Italic Bold BoldItalic
        Univers | Univers | - Oblique Bold BoldOblique Light LightOblique Black BlackOblique Condensed CondensedOblique CondensedBold CondensedBoldOblique CondensedLight UltraCondensed BoldExt BlackExt ExtraBlack Extended | bare
        UniversLTStd | Univers LT Std | - Obl Bold BoldObl Light LightObl Black BlackObl UltraCn ThinUltraCn LightUltraCn Cn CnObl BoldCn BoldCnObl LightCn LightCnObl Ex BoldEx BlackEx XBlack XBlackEx | bare
        UniversityRoman | University Roman | - Bold | bare
        Usherwood | Usherwood | Book BookItalic Medium MediumItalic Bold BoldItalic Black BlackItalic | reg=Book
        Utopia | Utopia | Regular Italic Semibold SemiboldItalic Bold BoldItalic Black
        VanDijck | Van Dijck | Roman Italic Bold BoldItalic
        Veljovic | Veljovic | Book BookItalic Medium MediumItalic Bold BoldItalic Black BlackItalic | reg=Book
        Versailles | Versailles | Roman Italic Bold BoldItalic Light LightItalic Black BlackItalic
        Viva | Viva | Regular Bold Light
        Walbaum | Walbaum | Roman Italic Bold BoldItalic
        WarnockPro | Warnock Pro | $P4 $SI $LI Caption Display Subhead LightCapt LightDisp
        Weiss | Weiss | - Italic Bold ExtraBold | bare
        WiesbadenSwing | Wiesbaden Swing | Roman Dingbats
        Willow | Willow | -
        ZapfBook | Zapf Book | Light LightItalic Medium MediumItalic Demi DemiItalic Heavy HeavyItalic | reg=Light
        ZapfInternational | Zapf International | Light LightItalic Medium MediumItalic Demi DemiItalic Heavy HeavyItalic | reg=Light
        Zapfino | Zapfino | - One Two Three Four Ornaments | bare
        ZapfinoExtraLT | Zapfino Extra LT | One Two Three Four Ligatures Forte
    """)


def modern_families():
    # Corporate and contemporary families that reach PDF files in reports.
    ps_table("""
        DIN | DIN | Regular Bold Light Medium Black
        DINPro | DIN Pro | Regular Italic Bold BoldItalic Light LightItalic Medium MediumItalic Black BlackItalic CondRegular CondBold CondLight CondMedium CondBlack
        DINOT | DIN OT | Regular Bold Italic BoldItalic Light LightItalic Medium MediumItalic Black CondRegular CondBold CondMedium
        DINNextLTPro | DIN Next LT Pro | Regular Italic Bold BoldItalic Light LightItalic Medium MediumItalic Heavy Black UltraLight Condensed BoldCondensed MediumCond LightCondensed
        DIN1451 | DIN 1451 | Engschrift Mittelschrift
        DINEngschrift | DIN Engschrift | - Alternate | bare
        DINMittelschrift | DIN Mittelschrift | - Alternate | bare
        DINNeuzeitGrotesk | DIN Neuzeit Grotesk | Light BoldCond
        MetaNormal | Meta Normal | Roman Italic Caps
        MetaBold | Meta Bold | Roman Italic
        MetaBook | Meta Book | Roman Italic
        MetaMedium | Meta Medium | Roman Italic
        MetaBlack | Meta Black | Roman Italic
        MetaPlusNormal | Meta Plus Normal | Roman Italic
        MetaPlusBold | Meta Plus Bold | Roman Italic
        MetaPro | Meta Pro | Normal NormalIta Bold BoldIta Book BookIta Medi MediIta Light Black
        MetaSerifPro | Meta Serif Pro | Book BookIta Bold BoldIta Medium Light Black | reg=Book
        Scala | FF Scala | Regular Italic Bold Caps
        ScalaSans | FF Scala Sans | Regular Italic Bold BoldItalic Caps Light
        Unit | FF Unit | Regular Italic Bold BoldItalic Light Medium Black Thin
        Dax | FF Dax | Regular Bold Light Medium Wide
        Quadraat | FF Quadraat | Regular Italic Bold BoldItalic
        QuadraatSans | FF Quadraat Sans | Regular Italic Bold BoldItalic
        Info | FF Info | Text Display Correspondence
        KievitPro | Kievit Pro | Regular Italic Bold BoldItalic Light Medium Black Book
        TheSans | TheSans | Plain Italic Bold BoldItalic SemiBold SemiLight Light ExtraBold Black
        TheSerif | TheSerif | Plain Italic Bold BoldItalic SemiBold SemiLight Light ExtraBold Black
        TheMix | TheMix | Plain Italic Bold BoldItalic SemiBold Light Black
        Rotis | Rotis | SansSerif SerifStd SemiSans SemiSerif
        RotisSansSerif | Rotis Sans Serif | - Italic Bold Light ExtraBold | bare
        RotisSerif | Rotis Serif | - Italic Bold | bare
        RotisSemiSans | Rotis Semi Sans | - Italic Bold Light ExtraBold | bare
        RotisSemiSerif | Rotis Semi Serif | - Bold | bare
        Interstate | Interstate | Regular Bold Light Black BoldCondensed LightCondensed RegularCondensed Hairline Thin
        AkzidenzGroteskBE | Akzidenz-Grotesk BE | Regular It Bold BoldIt Light LightIt Md MdIt Cn BoldCn LightCn XBd XBdCn Super
        Neuzeit | Neuzeit | S SBook SBookHeavy
        Gotham | Gotham | Book BookItalic Bold BoldItalic Light LightItalic Medium MediumItalic Black Ultra Thin XLight | reg=Book
        GothamNarrow | Gotham Narrow | Book Bold Light Medium Black | reg=Book
        GothamRounded | Gotham Rounded | Book Bold Light Medium | reg=Book
        Whitney | Whitney | Book BookItalic Bold BoldItalic Light Medium Semibold Black | reg=Book
        Mercury | Mercury | Text Display
        HoeflerText | Hoefler Text | Regular Italic Black BlackItalic Ornaments
        Archer | Archer | Book BookItal Bold BoldItal Medium Semibold Light Hairline | reg=Book
        Sentinel | Sentinel | Book BookItalic Bold BoldItalic Medium Semibold Light Black | reg=Book
        Chronicle | Chronicle | Text Display Deck
        ProximaNova | Proxima Nova | Regular RegularIt Bold BoldIt Semibold SemiboldIt Light LightIt Black Extrabld Thin ThinIt
        ProximaNovaCond | Proxima Nova Cond | Regular Bold Semibold Light
        MuseoSans | Museo Sans | - 100 300 500 700 900 100Italic 300Italic 500Italic 700Italic | bare
        Museo | Museo | - 100 300 500 700 900 | bare
        MuseoSlab | Museo Slab | - 100 300 500 700 900 | bare
        FreightSansPro | Freight Sans Pro | Book BookItalic Bold BoldItalic Light Medium Semibold Black | reg=Book
        FreightTextPro | Freight Text Pro | Book BookItalic Bold BoldItalic Light Medium Semibold Black | reg=Book
        BrandonGrotesque | Brandon Grotesque | Regular RegularItalic Bold BoldItalic Light Medium Black Thin
Lato | Lato | $G4 Light Black Medium Semibold
        Montserrat | Montserrat | $G4 SemiBold Black
        OpenSans | Open Sans | $G4 Semibold SemiBold Medium
        OpenSansCondensed | Open Sans Condensed | Bold Light LightItalic Medium
        Roboto | Roboto | $G4 $L2 $M2 $K2 Thin ThinItalic
        RobotoCondensed | Roboto Condensed | $G4 $L2 Medium
        RobotoSlab | Roboto Slab | Regular Bold Light Medium SemiBold Black
        RobotoMono | Roboto Mono | $G4 $L2 Medium Thin
        SourceSansPro | Source Sans Pro | $P4 $LI $SI $KI ExtraLight ExtraLightIt
        SourceSerifPro | Source Serif Pro | Regular Bold Semibold Light Black
        SourceCodePro | Source Code Pro | $P4 Semibold Light Medium Black ExtraLight
        PTSans | PT Sans | $G4 Narrow NarrowBold Caption CaptionBold
        PTSerif | PT Serif | $G4 Caption CaptionItalic
        PTMono | PT Mono | Regular Bold
        Raleway | Raleway | $G4 SemiBold Black
        Oswald | Oswald | Regular Bold Light Medium SemiBold ExtraLight
        Ubuntu | Ubuntu | - $G4 $L2 $M2 Condensed | bare
        UbuntuMono | Ubuntu Mono | - $G4 | bare
        Poppins | Poppins | $G4 SemiBold Black
        Inter | Inter | $G4 SemiBold Black
        Merriweather | Merriweather | $G4 $L2 $K2
        CrimsonText | Crimson Text | Regular Italic Bold BoldItalic Semibold SemiboldItalic
        EBGaramond | EB Garamond | $G4 Medium SemiBold ExtraBold
        LibreBaskerville | Libre Baskerville | Regular Italic Bold
        PlayfairDisplay | Playfair Display | $G4 Black BlackItalic Medium SemiBold ExtraBold
        FiraSans | Fira Sans | $G4 SemiBold Black
        FiraCode | Fira Code | Regular Bold Light Medium SemiBold Retina
        IBMPlexSans | IBM Plex Sans | $G4 SemiBold
        IBMPlexSerif | IBM Plex Serif | $G4 SemiBold
        IBMPlexMono | IBM Plex Mono | $G4 SemiBold
        BebasNeue | Bebas Neue | - Regular Bold Light Book Thin | bare
        Cantarell | Cantarell | Regular Bold Oblique BoldOblique
        JetBrainsMono | JetBrains Mono | $G4 Light Medium SemiBold ExtraBold Thin
        Hack | Hack | $G4
        Inconsolata | Inconsolata | - Regular Bold | bare
        Anonymous Pro | Anonymous Pro | -
        AnonymousPro | Anonymous Pro | - Bold Italic BoldItalic | bare
        Tinos | Tinos | $G4 | bare
        Arimo | Arimo | $G4 | bare
        Cousine | Cousine | $G4 | bare
        Carlito | Carlito | $G4 | bare
        Caladea | Caladea | $G4 | bare
        Gentium | Gentium | - Italic | bare
        GentiumPlus | Gentium Plus | - Regular Italic Bold BoldItalic | bare
        GentiumBasic | Gentium Basic | - Regular Italic Bold BoldItalic | bare
        GentiumBookBasic | Gentium Book Basic | - Regular Italic Bold BoldItalic | bare
        CharisSIL | Charis SIL | - Regular Italic Bold BoldItalic | bare
        DoulosSIL | Doulos SIL | - Regular | bare
        AndikaNewBasic | Andika New Basic | - Regular Bold Italic BoldItalic | bare
        Junicode | Junicode | - Italic Bold BoldItalic | bare
        LinuxLibertine | Linux Libertine | - O | bare
        LibertinusSerif | Libertinus Serif | Regular Italic Bold BoldItalic Semibold SemiboldItalic
        LibertinusSans | Libertinus Sans | Regular Italic Bold
        LibertinusMath | Libertinus Math | Regular
        STIXGeneral | STIXGeneral | - Regular Italic Bold BoldItalic | bare
        STIXTwoText | STIX Two Text | - Italic Bold BoldItalic | bare
        STIXTwoMath | STIX Two Math | - Regular | bare
        STIXMath | STIX Math | - Regular | bare
        STIXSizeOneSym | STIXSizeOneSym | - Regular Bold | bare
        STIXNonUnicode | STIXNonUnicode | - Regular Italic Bold BoldItalic | bare
        STIXVariants | STIXVariants | - Regular Bold | bare
        XITS | XITS | Regular Italic Bold BoldItalic Math
        XITSMath | XITS Math | - Regular | bare
        Asana-Math | Asana Math | -
        AsanaMath | Asana Math | -
        Cambria-Math | Cambria Math | -
        FreeSans | FreeSans | - Bold Oblique BoldOblique | bare
        FreeSerif | FreeSerif | - Bold Italic BoldItalic | bare
        FreeMono | FreeMono | - Bold Oblique BoldOblique | bare
        GFSDidot | GFS Didot | - Regular Italic Bold BoldItalic | bare
        Kerkis | Kerkis | - Italic Bold BoldItalic | bare
        AtkinsonHyperlegible | Atkinson Hyperlegible | $G4
    """)


def bitstream():
    # "Style:Abbr": the PostScript style and the abbreviation that the desktop
    # family name carries ("Swis721 Lt BT"); no abbreviation means the basic
    # family.
    bt_table("""
        Swiss721 | Swis721 | Roman: Italic: Bold: BoldItalic: Light:Lt LightItalic:Lt Medium:Md MediumItalic:Md Heavy:Hv HeavyItalic:Hv Black:Blk BlackItalic:Blk Thin:Th ThinItalic:Th RomanCondensed:Cn ItalicCondensed:Cn BoldCondensed:Cn BoldCondensedItalic:Cn LightCondensed:LtCn LightCondensedItalic:LtCn BlackCondensed:BlkCn BlackCondensedItalic:BlkCn RomanExtended:Ex BoldExtended:Ex BlackExtended:BlkEx LightExtended:LtEx BoldRounded:BdRnd BlackRounded:BlkRnd BoldOutline:BdOul BlackOutline:BlkOul BoldCondensedOutline:BdCnOul ThinCondensed:ThCn HeavyCondensed:HvCn
        Dutch801 | Dutch801 | Roman:Rm Italic:Rm Bold:Rm BoldItalic:Rm ExtraBold:XBd ExtraBoldItalic:XBd SemiBold:SeBd SemiBoldItalic:SeBd RomanHeadline:Hd
        Dutch809 | Dutch809 | Roman: Italic: Bold: BoldItalic:
        Dutch811 | Dutch811 | Roman: Italic: Bold: BoldItalic:
        Dutch823 | Dutch823 | Roman: Italic: Bold: BoldItalic:
        Dutch766 | Dutch766 | Roman: Italic: Bold:
        Zurich* | Zurich | Light:Lt LightItalic:Lt Black:Blk BlackItalic:Blk ExtraBlack:XBlk UltraBlackExtended:UBlkEx RomanCondensed:Cn ItalicCondensed:Cn BoldCondensed:Cn BoldCondensedItalic:Cn LightCondensed:LtCn LightCondensedItalic:LtCn BlackCondensed:BlkCn ExtraCondensed:XCn LightExtraCondensed:LtXCn BoldExtraCondensed:BdXCn RomanExtended:Ex BoldExtended:Ex BlackExtended:BlkEx LightExtended:LtEx
        Humanist521 | Humanst521 | Roman: Italic: Bold: BoldItalic: Light:Lt LightItalic:Lt ExtraBold:XBd RomanCondensed:Cn BoldCondensed:Cn UltraBold:UltBd
        Humanist777 | Humnst777 | RomanB: ItalicB: BoldB: BoldItalicB: LightB:Lt LightItalicB:Lt BlackB:Blk BlackItalicB:Blk ExtraBlackB:XBlk RomanCondensedB:Cn BoldCondensedB:Cn LightCondensedB:LtCn BlackCondensedB:BlkCn
        Humanist531 | Humanst531 | Roman: Bold: Light:Lt Black:Blk UltraBlack:UBlk
        Humanist970 | Humanst970 | Roman: Bold:
        Geometric231 | Geometr231 | Roman: Italic: Bold: BoldItalic: Light:Lt Heavy:Hv HeavyItalic:Hv
        Geometric415 | Geometr415 | Light:Lt LightItalic:Lt Medium:Md MediumItalic:Md Black:Blk BlackItalic:Blk
        Geometric706 | Geometr706 | Medium:Md BlackCondensed:BlkCn Black:Blk
        Geometric885 | Geometr885 | Roman: BoldCondensed:BdCn
        Geometric212 | Geometr212 | BookCondensed:BkCn HeavyCondensed:HvCn
        Futura | Futura | Light:Lt LightItalic:Lt Book:Bk BookItalic:Bk Medium:Md MediumItalic:Md Bold:Md BoldItalic:Md Heavy:Hv HeavyItalic:Hv ExtraBlack:XBlk ExtraBlackItalic:XBlkIt LightCondensed:LtCn MediumCondensed:MdCn BoldCondensed:BdCn ExtraBlackCondensed:XBlkCn ExtraBlackCondItalic:XBlkCnIt
        FuturaBlack | FuturaBlack | Regular:
        ZapfHumanist601 | ZapfHumnst | Roman: Italic: Bold: BoldItalic: Demi:Dm DemiItalic:Dm Ultra:Ult UltraItalic:Ult
        ZapfCalligraphic801 | ZapfCalligr | Roman: Italic: Bold: BoldItalic:
        ZapfElliptical711 | ZapfEllipt | Roman: Italic: Bold: BoldItalic:
        Century725 | Century725 | Roman: Italic: Bold: BoldItalic: Black:Blk RomanCondensed:Cn BoldCondensed:BdCn
        CenturySchoolbook | CentSchbook | Roman: Italic: Bold: BoldItalic: MonospaceRoman:Mono
        CenturyExpanded | CentExp | Roman: Italic: Bold: BoldItalic:
        CenturyOldstyle | CentOldst | Roman: Italic: Bold:
        Baskerville | Baskerville | Roman: Italic: Bold: BoldItalic:
        BaskervilleNo2 | BaskervilleNo2 | Roman: Italic: Bold: BoldItalic:
        Bodoni | Bodoni | Book:Bk BookItalic:Bk Bold:Bd BoldItalic:Bd Roman: Italic:
        PosterBodoni | PosterBodoni | Roman: Italic:
        Bookman | Bookman | Light:Lt LightItalic:Lt Demi:Dm DemiItalic:Dm Medium:Md Bold:Bd
        Galliard | Galliard | Roman: Italic: Bold: BoldItalic: Black:Blk Ultra:Ult
        GaramondNo4 | GaramondNo4 | Roman: Italic: Bold: BoldItalic:
        OriginalGaramond | OrigGarmnd | Roman: Italic: Bold: BoldItalic:
        GoudyOldStyle | GoudyOlSt | Roman: Italic: Bold: BoldItalic: ExtraBold:XBd
        GoudyHeavyface | Goudy Hvyface | Regular: Condensed:Cn
        GoudyHandtooled | GoudyHandtooled | Regular:
        Kabel | Kabel | Book:Bk Medium:Md Demi:Dm Heavy:Hv Ultra:Ult
        Korinna | Korinna | Regular: Bold: KursivRegular: KursivBold:
        NewsGothic | NewsGoth | Roman: Italic: Bold: BoldItalic: Light:Lt LightItalic:Lt Demi:Dm DemiItalic:Dm RomanCondensed:Cn BoldCondensed:Cn ExtraCondensed:XCn BoldExtraCondensed:BdXCn
        News701 | News701 | Roman: Italic: Bold:
        News702 | News702 | Roman: Italic: Bold: BoldItalic:
        News705 | News705 | Roman: Italic: Bold: BoldItalic:
        Serifa | Serifa | Roman: Italic: Bold: Light:Lt LightItalic:Lt Thin:Th ThinItalic:Th Black:Blk
        Square721 | Square721 | Roman: Bold: RomanCondensed:Cn BoldCondensed:Cn RomanExtended:Ex BoldExtended:Ex
        Stymie | Stymie | Light:Lt LightItalic:Lt Medium:Md MediumItalic:Md Bold:Bd BoldItalic:Bd ExtraBold:XBd BoldCondensed:BdCn
        Souvenir | Souvenir | Light:Lt LightItalic:Lt Demi:Demi DemiItalic:Demi
        Tiffany | Tiffany | Light:Lt Heavy:Hv
        Benguiat | Benguiat | Book:Bk Bold:Bd
        Cheltenham | Cheltenham | Roman: Bold:Bd BoldCondensed:BdCn BoldExtraCondensed:BdXCn
        Clarendon | Clarendon | Roman: Bold: Light:Lt Black:Blk BoldCondensed:BdCn
        Cooper | Cooper | Light:Lt LightItalic:Lt Medium:Md MediumItalic:Md Black:Blk BlackItalic:Blk BlackOutline:BlkOul
        CopperplateGothic | CopperplGoth | Light:Lt Bold:Bd Heavy:Hv BoldCondensed:BdCn
        BankGothic | BankGothic | Light:Lt Medium:Md
        Egyptian505 | Egyptian505 | Roman: Light:Lt Medium:Md Bold:Bd
        Egyptian710 | Egyptian710 | Regular:
        Exotic350 | Exotc350 | Light:Lt Demi:DmBd Bold:Bd
        Folio | Folio | Light:Lt Book:Bk Medium:Md Bold:Bd ExtraBold:XBd BoldCondensed:BdCn
        FranklinGothic | FrnkGothITC | Book:Bk BookItalic:Bk Demi:Dm DemiItalic:Dm Heavy:Hv HeavyItalic:Hv Medium:Md
        Freeform710 | Freeform710 | Regular:
        Freeform721 | Freeform721 | Regular: Black:Blk
        Freehand471 | Freehand471 | Regular:
        Freehand521 | Freehand521 | Regular:
        Freehand575 | Freehand575 | Regular:
        Freehand591 | Freehand591 | Regular:
        Incised901 | Incised901 | Roman: Italic: Bold: Light:Lt Black:Blk Compact:Ct BoldCondensed:BdCn Nord:Nd NordItalic:NdIt
        Informal011 | Informal011 | Roman: Black:Blk
        Kuenstler480 | Kuenstler480 | Roman: Bold: Black:Blk
        Lydian | Lydian | Roman: Italic: Bold: BoldItalic: Cursive:Csv
        Monospace821 | Monospac821 | Roman: Italic: Bold: BoldItalic:
        Revue | Revue | Regular:
        Ribbon131 | Ribbon131 | Bold:Bd
        Staccato222 | Staccato222 | Regular:
        Staccato555 | Staccato555 | Regular:
        UniversityRoman | UniversityRoman | Light:Lt Bold:Bd
        Venetian301 | Venetian301 | Roman: Italic: Bold: Demi:Dm DemiItalic:Dm
        Windsor | Windsor | Roman: Light:Lt LightCondensed:LtCn Elongated:Elongated Outline:Outline
        Amerigo | Amerigo | Roman: Italic: Bold: BoldItalic: Medium:Md
        Arrus | Arrus | Roman: Italic: Bold: BoldItalic: Black:Blk
        Aurora | Aurora | Condensed:Cn BoldCondensed:BdCn GrotesqueIX:Grot
        Calligraphic421 | Calligraph421 | Regular:
        Calligraphic810 | Calligraph810 | Roman: Italic:
        Cataneo | Cataneo | Regular: Light:Lt Bold:Bd
        Charter | Charter | Roman: Italic: Bold: BoldItalic: Black:Blk BlackItalic:Blk
        Chianti | Chianti | Roman: Italic: Bold: BoldItalic: ExtraBold:XBd
        CommercialScript | CommercialScript | Regular:
        DomCasual | DomCasual | Regular: Bold:Dom DomDiagonal:DomDiagonal
        Embassy | Embassy | Regular:
        English157 | English157 | Regular:
        English111Vivace | English111 Vivace | Regular:
        Flareserif821 | Flareserif821 | Light:Lt Roman: Bold:
        Formal436 | Formal436 | Regular:
        GeometricSlabserif703 | GeoSlab703 Lt | Light: LightItalic:
        GeometricSlabserif712 | GeoSlab712 Md | Medium: MediumItalic:
        Humanist | Humanist | Regular:
        Impress | Impress | Regular:
        Kaufmann | Kaufmann | Regular: Bold:Bd
        Lucia | Lucia | Regular:
        MisterEarl | Mister Earl | Regular:
        Modern20 | Modern20 | Roman: Italic:
        Nuptial | Nuptial | Regular:
        OCRA | OCR-A | Regular:
        OCRB10Pitch | OCR-B 10 | Regular:
        Onyx | Onyx | Regular:
        OzHandicraft | OzHandicraft | Regular:
        ParkAvenue | Park Avenue | Regular:
        Parisian | Parisian | Regular:
        Snell | Snell | Bold:Bd Black:Blk
        Stencil | Stencil | Regular:
        TypoUpright | TypoUpright | Regular:
        Umbra | Umbra | Regular:
        Vineta | Vineta | Regular:
        WeddingText | WeddingText | Regular:
        CloisterBlack | CloisterBlack | Regular:
        Fraktur | Fraktur | Regular:
        Blackletter686 | Blackletter686 | Regular:
        Broadway | Broadway | Regular: Engraved:Engraved
        BrushScript | BrushScript | Regular:
        BernhardModern | BernhardMod | Roman: Italic: Bold: BoldItalic:
        BernhardFashion | BernhardFashion | Regular:
        BernhardTango | BernhardTango | Regular:
        Bremen | Bremen | Bold:Bd Black:Blk
        Hobo | Hobo | Regular:
        Blippo | Blippo | Black:Blk
        Davida | Davida | Bold:Bd
        Dauphin | Dauphin | Regular:
        ExoticDemi | Exotc350 DmBd | Regular:
        Handel | Handel Gothic | Regular: Bold:Bd
        VAGRounded | VAG Rounded | Regular: Light:Lt Bold:Bd Black:Blk Thin:Th
        Transitional521 | Transitional521 | Roman: Italic: Bold:
        Transitional551 | Transitional551 | Medium:Md MediumItalic:Md
        Aldine401 | Aldine401 | Roman: Italic: Bold: BoldItalic:
        Aldine721 | Aldine721 | Roman: Italic: Bold: BoldItalic: Light:Lt
        Oranda | Oranda | Roman: Italic: Bold: BoldItalic: BoldCondensed:BdCn
        Hammer | Hammer | Regular:
        Industrial736 | Industrial736 | Roman: Italic:
        Engravers | Engravers | Roman: Bold:
        Latin725 | Latin725 | Roman: Italic: Bold: BoldItalic: Medium:Md
        Lapidary333 | Lapidary333 | Roman: Italic: Bold: Black:Blk
        Elegant | ElegantGaramond | Roman: Italic: Bold:
        Classical | ClassGarmnd | Roman: Italic: Bold: BoldItalic:
        Schadow | Schadow | Roman: Italic: Bold: Black:Blk
        Americana | Americana | Roman: Italic: Bold: ExtraBold:XBd
        Calisto | Calisto | Roman:
        Candida | Candida | Roman: Italic: Bold:
        Orbit | Orbit-B | Regular:
        Roundhand | Roundhand | Regular: Bold:Bd Black:Blk
    """)
    pairs("""
        Century 725 Bold BT | Century725 BT
        Century 725 Roman BT | Century725 BT
        Century 725 Italic BT | Century725 BT
        Century 725 Condensed BT | Century725 Cn BT
        Dutch 801 Roman BT | Dutch801 Rm BT
        Dutch 801 Bold BT | Dutch801 Rm BT
        Swiss 721 BT | Swis721 BT
        Swiss 721 Bold BT | Swis721 BT
        Swiss 721 Light BT | Swis721 Lt BT
        Futura Book BT | Futura Bk BT
        Futura Medium BT | Futura Md BT
        Humanist 521 BT | Humanst521 BT
        Humanist 777 BT | Humnst777 BT
        Zurich Bold BT | Zurich BT
    """)


def free_families():
    ps_table("""
        DejaVuSans | DejaVu Sans | - Bold Oblique BoldOblique ExtraLight | bare
        DejaVuSansCondensed | DejaVu Sans Condensed | - Bold Oblique BoldOblique | bare
        DejaVuSansMono | DejaVu Sans Mono | - Bold Oblique BoldOblique | bare
        DejaVuSerif | DejaVu Serif | - Bold Italic BoldItalic | bare
        DejaVuSerifCondensed | DejaVu Serif Condensed | - Bold Italic BoldItalic | bare
        BitstreamVeraSans | Bitstream Vera Sans | Roman Bold Oblique BoldOb
        BitstreamVeraSansMono | Bitstream Vera Sans Mono | Roman Bold Oblique BoldOb
        BitstreamVeraSerif | Bitstream Vera Serif | Roman Bold
        LiberationSans | Liberation Sans | - Bold Italic BoldItalic Regular | bare
        LiberationSansNarrow | Liberation Sans Narrow | - Bold Italic BoldItalic Regular | bare
        LiberationSerif | Liberation Serif | - Bold Italic BoldItalic Regular | bare
        LiberationMono | Liberation Mono | - Bold Italic BoldItalic Regular | bare
        NimbusSanL | Nimbus Sans L | Regu Bold ReguItal BoldItal ReguCond BoldCond ReguCondItal BoldCondItal | bare
        NimbusRomNo9L | Nimbus Roman No9 L | Regu Medi ReguItal MediItal | bare bold=Medi
        NimbusMonL | Nimbus Mono L | Regu Bold ReguObli BoldObli | bare
        NimbusSans | Nimbus Sans | $G4 | bare
        NimbusSansNarrow | Nimbus Sans Narrow | Regular Bold Oblique BoldOblique | bare
        NimbusRoman | Nimbus Roman | $G4 | bare
        NimbusMonoPS | Nimbus Mono PS | $G4 | bare
        NimbusMono | Nimbus Mono | $G4 | bare
        URWGothicL | URW Gothic L | Book BookObli Demi DemiObli | reg=Book bold=Demi bare
        URWGothic | URW Gothic | Book BookOblique Demi DemiOblique | reg=Book bold=Demi bare
        URWBookmanL | URW Bookman L | Ligh LighItal DemiBold DemiBoldItal | reg=Ligh bold=DemiBold bare
        URWBookman | URW Bookman | Light LightItalic Demi DemiItalic | reg=Light bold=Demi bare
        CenturySchL | Century Schoolbook L | Roma Bold Ital BoldItal | bare
        URWPalladioL | URW Palladio L | Roma Bold Ital BoldItal | bare
        C059 | C059 | Roman Bold Italic BdIta | bare
        P052 | P052 | Roman Bold Italic BoldItalic | bare
        Z003 | Z003 | MediumItalic | bare
        TeXGyreTermes | TeX Gyre Termes | $G4 | bare
        TeXGyreHeros | TeX Gyre Heros | $G4 | bare
        TeXGyreHerosCn | TeX Gyre Heros Cn | $G4 | bare
        TeXGyrePagella | TeX Gyre Pagella | $G4 | bare
        TeXGyreBonum | TeX Gyre Bonum | $G4 | bare
        TeXGyreSchola | TeX Gyre Schola | $G4 | bare
        TeXGyreCursor | TeX Gyre Cursor | $G4 | bare
        TeXGyreAdventor | TeX Gyre Adventor | $G4 | bare
        TeXGyreChorus | TeX Gyre Chorus | MediumItalic | bare
        TeXGyreTermesMath | TeX Gyre Termes Math | Regular | bare
        TeXGyrePagellaMath | TeX Gyre Pagella Math | Regular | bare
        TeXGyreBonumMath | TeX Gyre Bonum Math | Regular | bare
        TeXGyreScholaMath | TeX Gyre Schola Math | Regular | bare
        TeXGyreDejaVuMath | TeX Gyre DejaVu Math | Regular | bare
        Albany | Albany | - Bold Italic BoldItalic | bare
        Thorndale | Thorndale | - Bold Italic BoldItalic | bare
        Cumberland | Cumberland | - Bold Italic BoldItalic | bare
        AlbanyAMT | Albany AMT | - Bold Italic BoldItalic | bare
        ThorndaleAMT | Thorndale AMT | - Bold Italic BoldItalic | bare
        CumberlandAMT | Cumberland AMT | - Bold Italic BoldItalic | bare
        AndaleMono | Andale Mono | - Regular | bare
        LucidaTypewriter | Lucida Typewriter | - Bold Oblique | bare
        LucidaBright-Regular | Lucida Bright | -
        OpenSymbol | OpenSymbol | - Regular | bare
        StarSymbol | StarSymbol | - Regular | bare
        Amiri-Quran | Amiri Quran | -
        Lohit | Lohit | Devanagari Bengali Tamil Telugu Gujarati Kannada Malayalam Punjabi Oriya Assamese
        Lohit-Devanagari | Lohit Devanagari | -
        Lohit-Tamil | Lohit Tamil | -
        Lohit-Bengali | Lohit Bengali | -
        FreeFarsi | FreeFarsi | - Bold Italic BoldItalic | bare
        KacstOne | KacstOne | - Bold | bare
        Padauk | Padauk | - Bold Book | bare
        Sawasdee | Sawasdee | - Bold Oblique BoldOblique | bare
        Garuda | Garuda | - Bold Oblique BoldOblique | bare
        Loma | Loma | - Bold Oblique BoldOblique | bare
        Kinnari | Kinnari | - Bold Italic BoldItalic | bare
        Norasi | Norasi | - Bold Italic BoldItalic | bare
        Purisa | Purisa | - Bold Oblique BoldOblique | bare
        Umpush | Umpush | - Bold Light Oblique BoldOblique | bare
        Waree | Waree | - Bold Oblique BoldOblique | bare
        TlwgMono | Tlwg Mono | - Bold Oblique BoldOblique | bare
        TlwgTypist | Tlwg Typist | - Bold Oblique BoldOblique | bare
        TlwgTypo | Tlwg Typo | - Bold Oblique BoldOblique | bare
        Rachana | Rachana | - Regular Bold | bare
        Meera | Meera | - Regular | bare
        Suruma | Suruma | - Regular | bare
        Chandas | Chandas | - Regular | bare
        Kalimati | Kalimati | - Regular | bare
        Sarai | Sarai | - Regular | bare
        Samanata | Samanata | - Regular | bare
        Gargi | Gargi | - Regular | bare
        Jamrul | Jamrul | - Regular | bare
        Likhan | Likhan | - Regular | bare
        Saab | Saab | - Regular | bare
        Samyak | Samyak | Devanagari Tamil Gujarati Malayalam Oriya
        Pothana2000 | Pothana2000 | - Regular | bare
        Vemana2000 | Vemana2000 | - Regular | bare
        Kedage | Kedage | - Bold Italic | bare
        Mallige | Mallige | - Bold Italic | bare
        UnDotum | UnDotum | - Bold | bare
        UnBatang | UnBatang | - Bold | bare
        UnGungseo | UnGungseo | -
        WenQuanYiZenHei | WenQuanYi Zen Hei | - Sharp Mono | bare
        WenQuanYiMicroHei | WenQuanYi Micro Hei | - Mono Light | bare
        AR-PLUMingCN | AR PL UMing CN | -
        AR-PLUKaiCN | AR PL UKai CN | -
        ARPLUMingCN | AR PL UMing CN | - Light | bare
        ARPLUKaiCN | AR PL UKai CN | - Book | bare
        ARPLUMingTW | AR PL UMing TW | - Light | bare
        ARPLUKaiTW | AR PL UKai TW | - Book | bare
        TakaoGothic | TakaoGothic | -
        TakaoPGothic | TakaoPGothic | -
        TakaoMincho | TakaoMincho | -
        TakaoPMincho | TakaoPMincho | -
        IPAGothic | IPAGothic | -
        IPAPGothic | IPAPGothic | -
        IPAMincho | IPAMincho | -
        IPAPMincho | IPAPMincho | -
        IPAexGothic | IPAexGothic | -
        IPAexMincho | IPAexMincho | -
        VL-Gothic | VL Gothic | Regular
        VL-PGothic | VL PGothic | Regular
        Sazanami-Gothic | Sazanami Gothic | Regular
        Sazanami-Mincho | Sazanami Mincho | Regular
        UnifontMedium | Unifont | -
        Unifont | Unifont | - Medium | bare
        Terminus | Terminus | - Bold | bare
        Symbola | Symbola | - Regular | bare
        Quivira | Quivira | - Regular | bare
        Code2000 | Code2000 | - Regular | bare
        FontAwesome | FontAwesome | - Regular | bare
        FontAwesome5Free | Font Awesome 5 Free | Regular Solid
        FontAwesome5Brands | Font Awesome 5 Brands | Regular
        FontAwesome6Free | Font Awesome 6 Free | Regular Solid
        MaterialIcons | Material Icons | - Regular Outlined | bare
    """)
    flat("Abyssinica", "Abyssinica SIL", "- +SIL")
    flat("Andale", "Andale Mono", "+Mono +MonoIPA")
    flat("Corsiva", "Corsiva Hebrew", "+Hebrew +Hebrew-Bold")
    flat("DiwanKufi", "Diwan Kufi", "- -Regular")
    flat("DiwanThuluth", "Diwan Thuluth", "- -Regular")
    flat("KhmerOS", "Khmer OS", "- _bokor _muollight _siemreap _battambang")
    flat("KhmerOSSystem", "Khmer OS System", "-")
    flat("MuktiNarrow", "Mukti Narrow", "- Bold")
    flat("PhetsarathOT", "Phetsarath OT", "- -Regular")
    flat("SukhumvitSet", "Sukhumvit Set", "Text Bold Light Medium SemiBold Thin")
    flat("URWChanceryL", "URW Chancery L", "MediItal")
    flat("LinLibertine", "Linux Libertine O", "R RI RB RBI RZ RZI")
    flat("LinLibertineO", "Linux Libertine O", "- R RI RB RBI")
    flat("LinLibertineG", "Linux Libertine G", "R RI RB RBI")
    flat("LinBiolinum", "Linux Biolinum O", "R RI RB RK")
    flat("LinBiolinumO", "Linux Biolinum O", "- R RI RB")
    # Noto: one family per script, regular and bold with the other weights
    # as families of their own.
    noto_scripts = (
        "Sans Serif SansMono SansDisplay SerifDisplay SansSymbols SansSymbols2 "
        "SansMath Music SansArabic NaskhArabic KufiArabic NastaliqUrdu "
        "SansHebrew SerifHebrew SansDevanagari SerifDevanagari SansBengali "
        "SerifBengali SansGurmukhi SansGujarati SansOriya SansTamil SerifTamil "
        "SansTelugu SansKannada SansMalayalam SansSinhala SansThai SerifThai "
        "SansLao SansKhmer SansMyanmar SerifTibetan SansGeorgian SerifGeorgian "
        "SansArmenian SerifArmenian SansEthiopic SansCherokee SansMongolian "
        "SansThaana SansSyriac SansCanadianAboriginal SansTifinagh SansNKo "
        "SansJavanese SansBalinese SansYi SansCoptic SansGothic SansRunic "
        "SansCJKsc SansCJKtc SansCJKjp SansCJKkr SansCJKhk SerifCJKsc SerifCJKtc "
        "SerifCJKjp SerifCJKkr SansSC SansTC SansJP SansKR SerifSC SerifTC "
        "SerifJP SerifKR Emoji ColorEmoji SansDisplayCondensed SansUI SerifUI")
    seen = set()
    for script in noto_scripts.split():
        if script in seen:
            continue
        seen.add(script)
        words = []
        for part in __import__("re").findall(r"CJK[a-z]+|[A-Z]{2,}[a-z]*|[A-Z][a-z]*|[0-9]+", script):
            words.append(part)
        family = "Noto " + " ".join(w if not w.startswith("CJK") else "CJK " + w[3:].upper() for w in words)
        base = "Noto" + script
        styles = "Regular Bold"
        if script in ("Sans", "Serif", "SansMono", "SansDisplay", "SerifDisplay"):
            styles = ("Regular Italic Bold BoldItalic Light LightItalic Medium "
                      "SemiBold Black Condensed CondensedBold")
        elif script.startswith(("SansCJK", "SerifCJK")):
            styles = "Regular Bold Light Medium Black DemiLight"
        elif script in ("Emoji", "ColorEmoji", "Music", "SansSymbols", "SansSymbols2", "SansMath"):
            styles = "Regular"
        ps(base, family, styles, bare=True)


def tex_fonts():
    # Computer Modern and the other Type 1 fonts of TeX keep their own names.
    cm = {
        "CMR": "5 6 7 8 9 10 12 17", "CMBX": "5 6 7 8 9 10 12",
        "CMTI": "7 8 9 10 12", "CMSL": "8 9 10 12", "CMSS": "8 9 10 12 17",
        "CMSSI": "8 9 10 12 17", "CMSSBX": "10", "CMSSDC": "10",
        "CMSSQ": "8", "CMSSQI": "8", "CMTT": "8 9 10 12", "CMSLTT": "10",
        "CMITT": "10", "CMTCSC": "10", "CMVTT": "10", "CMSY": "5 6 7 8 9 10",
        "CMBSY": "5 6 7 8 9 10", "CMMI": "5 6 7 8 9 10 12", "CMMIB": "5 6 7 8 9 10",
        "CMEX": "7 8 9 10", "CMCSC": "8 9 10", "CMBXSL": "10", "CMBXTI": "10",
        "CMB": "10", "CMFF": "10", "CMFI": "10", "CMFIB": "8", "CMDUNH": "10",
        "CMU": "10", "CMINCH": "", "EUFM": "5 6 7 8 9 10", "EUFB": "5 6 7 8 9 10",
        "EURM": "5 6 7 8 9 10", "EURB": "5 6 7 8 9 10", "EUSM": "5 6 7 8 9 10",
        "EUSB": "5 6 7 8 9 10", "EUEX": "7 8 9 10", "MSAM": "5 6 7 8 9 10",
        "MSBM": "5 6 7 8 9 10", "LASY": "5 6 7 8 9 10", "LASYB": "10",
        "WASY": "5 6 7 8 9 10", "WASYB": "10", "RSFS": "5 7 10",
        "STMARY": "5 6 7 8 9 10", "LCIRCLE": "10", "LINE": "10", "LCMSS": "8",
        "LCMSSB": "8", "LCMSSI": "8", "CMTEX": "8 9 10",
    }
    for base, sizes in cm.items():
        for size in sizes.split():
            add(base + size, base + size)
    # The EC and TC fonts of the cm-super package.
    for series in ("SFRM", "SFBX", "SFTI", "SFSL", "SFCC", "SFSS", "SFTT", "SFBI"):
        for size in ("0800", "0900", "1000", "1095", "1200", "1440"):
            add(series + size, series + size)
    for series in ("TCRM", "TCBX", "TCTI"):
        add(series + "1000", series + "1000")
    # Latin Modern: the name carries the design size; each size is a family.
    lm = {
        "LMRoman": ("5 6 7 8 9 10 12 17", "Regular Bold Italic BoldItalic"),
        "LMRomanSlant": ("8 9 10 12 17", "Regular Bold"),
        "LMRomanCaps": ("10", "Regular Oblique"),
        "LMRomanDemi": ("10", "Regular Oblique"),
        "LMRomanDunh": ("10", "Regular Oblique"),
        "LMRomanUnsl": ("10", "Regular"),
        "LMSans": ("8 9 10 12 17", "Regular Bold Oblique BoldOblique"),
        "LMSansDemiCond": ("10", "Regular Oblique"),
        "LMSansQuot": ("8", "Regular Oblique"),
        "LMMono": ("8 9 10 12", "Regular Italic"),
        "LMMonoLt": ("10", "Regular Oblique Bold BoldOblique"),
        "LMMonoLtCond": ("10", "Regular Oblique"),
        "LMMonoCaps": ("10", "Regular Oblique"),
        "LMMonoSlant": ("10", "Regular"),
        "LMMonoProp": ("10", "Regular Oblique"),
        "LMMonoPropLt": ("10", "Regular Oblique Bold BoldOblique"),
        "LMMathItalic": ("5 6 7 8 9 10 12", "Regular Bold"),
        "LMMathSymbols": ("5 6 7 8 9 10", "Regular Bold"),
        "LMMathExtension": ("10", "Regular"),
    }
    words = {"LMRoman": "LM Roman", "LMRomanSlant": "LM Roman Slanted",
             "LMRomanCaps": "LM Roman Caps", "LMRomanDemi": "LM Roman Demi",
             "LMRomanDunh": "LM Roman Dunhill", "LMRomanUnsl": "LM Roman Unslanted",
             "LMSans": "LM Sans", "LMSansDemiCond": "LM Sans Demi Cond",
             "LMSansQuot": "LM Sans Quotation", "LMMono": "LM Mono",
             "LMMonoLt": "LM Mono Light", "LMMonoLtCond": "LM Mono Light Cond",
             "LMMonoCaps": "LM Mono Caps", "LMMonoSlant": "LM Mono Slanted",
             "LMMonoProp": "LM Mono Prop", "LMMonoPropLt": "LM Mono Prop Light",
             "LMMathItalic": "LM Math Italic", "LMMathSymbols": "LM Math Symbols",
             "LMMathExtension": "LM Math Extension"}
    for base, (sizes, styles) in lm.items():
        for size in sizes.split():
            for style in styles.split():
                add("%s%s-%s" % (base, size, style), "%s %s" % (words[base], size))
            add(base + size, "%s %s" % (words[base], size))
    pairs("""
        LatinModernMath-Regular | Latin Modern Math
        LatinModernMath | Latin Modern Math
        LMRoman10 | LM Roman 10
        lmroman10-regular | LM Roman 10
        lmroman10-bold | LM Roman 10
        lmroman10-italic | LM Roman 10
        Latin Modern Roman | Latin Modern Roman
        LatinModernRoman | Latin Modern Roman
        Latin Modern Sans | Latin Modern Sans
        LatinModernSans | Latin Modern Sans
        Latin Modern Mono | Latin Modern Mono
        LatinModernMono | Latin Modern Mono
        CMUSerif-Roman | CMU Serif
        CMUSerif-Bold | CMU Serif
        CMUSerif-Italic | CMU Serif
        CMUSerif-BoldItalic | CMU Serif
        CMUSansSerif | CMU Sans Serif
        CMUSansSerif-Bold | CMU Sans Serif
        CMUSansSerif-Oblique | CMU Sans Serif
        CMUTypewriter-Regular | CMU Typewriter Text
        CMUTypewriterText | CMU Typewriter Text
        CMUConcrete-Roman | CMU Concrete
        CMUBright-Roman | CMU Bright
        CMUClassicalSerif-Italic | CMU Classical Serif
        MathTime-Regular | MathTime
        MathematicalPi-One | MathematicalPi
        MathematicalPi-Two | MathematicalPi
        MathematicalPi-Three | MathematicalPi
        MathematicalPi-Four | MathematicalPi
        MathematicalPi-Five | MathematicalPi
        MathematicalPi-Six | MathematicalPi
        Euclid | Euclid
        Euclid-Bold | Euclid
        Euclid-Italic | Euclid
        Euclid-BoldItalic | Euclid
        EuclidSymbol | Euclid Symbol
        EuclidSymbol-Bold | Euclid Symbol
        EuclidExtra | Euclid Extra
        EuclidFraktur | Euclid Fraktur
        EuclidMathOne | Euclid Math One
        EuclidMathTwo | Euclid Math Two
        Mathematica1 | Mathematica1
        Mathematica2 | Mathematica2
        Mathematica3 | Mathematica3
        Mathematica4 | Mathematica4
        Mathematica5 | Mathematica5
        Mathematica6 | Mathematica6
        Mathematica7 | Mathematica7
        Mathematica1Mono | Mathematica1Mono
        MT-Symbol | Symbol
        MTSymbol | Symbol
        MathTypeSymbol | Symbol
        Fences | Fences
        Fences-Plain | Fences


        URWPalladioL-Roma | URW Palladio L
        StandardSymL | Standard Symbols L
        StandardSymL-Slant | Standard Symbols L
        StandardSymbolsPS | Standard Symbols PS
        Dingbats-Regular | Dingbats
        D050000L | D050000L
        Utopia-Regular | Utopia
        Fourier-Math | Fourier
        FourierOrns | Fourier

        BeraSans-Roman | Bera Sans
        BeraSerif-Roman | Bera Serif
        BeraMono | Bera Sans Mono
        Inconsolata-zi4r | Inconsolata
        Lettrine | Lettrine
        Marvosym | Marvosym
        MarVoSym | Marvosym
        Pazo | Pazo Math
        PazoMath | Pazo Math
        PazoMath-Italic | Pazo Math
        PazoMath-Bold | Pazo Math
        ZapfChancery-MediumItalicA | ZapfChancery
        Esint10 | esint10
        ESINT10 | esint10
        Wasy10 | wasy10
    """)


def east_asian():
    faces("""
        SimSun | - Regular Bold | SimSun-ExtB SimSun-18030
        NSimSun | - Regular
        SimHei | - Regular Bold
        SimKai | - Regular
        SimFang | - Regular
        SimLi | - Regular
        SimYou | - Regular
        KaiTi | - Regular | KaiTi_GB2312
        FangSong | - Regular | FangSong_GB2312
        Microsoft YaHei | Bold Light Regular | MicrosoftYaHeiUI MicrosoftYaHeiUI-Bold MicrosoftYaHeiLight
        Microsoft JhengHei | Bold Light Regular | MicrosoftJhengHeiUI MicrosoftJhengHeiUI-Bold
        MingLiU | - Regular | MingLiU-ExtB MingLiU_HKSCS MingLiU_HKSCS-ExtB
        PMingLiU | - Regular | PMingLiU-ExtB
        DFKai-SB | - | DFKaiShu-SB-Estd-BF BiauKai
        MS Mincho | | MS-Mincho MSMincho MS-Mincho-Regular
        MS PMincho | | MS-PMincho MSPMincho
        MS Gothic | | MS-Gothic MSGothic MS-Gothic-Regular MS-Gothic-Bold
        MS PGothic | | MS-PGothic MSPGothic
        MS UI Gothic | | MS-UIGothic MSUIGothic
        Meiryo | - Bold Italic BoldItalic Regular
        Meiryo UI | | MeiryoUI MeiryoUI-Bold
        Yu Gothic | | YuGothic YuGothic-Regular YuGothic-Bold YuGothic-Medium YuGothic-Light
        Yu Gothic UI | | YuGothicUI YuGothicUI-Regular YuGothicUI-Bold YuGothicUI-Semibold YuGothicUI-Light
        Yu Mincho | | YuMincho YuMincho-Regular YuMincho-Demibold YuMincho-Light
        HGGothicE | | HGGothicE-Regular
        HGMinchoE | | HGMinchoE-Regular
        HGSoeiKakugothicUB | | HGSoeiKakugothicUB-Regular
        HGMaruGothicMPRO | | HGMaruGothicMPRO-Regular
        HGPGothicE | | HGPGothicE-Regular
        HGPMinchoE | | HGPMinchoE-Regular
        Malgun Gothic | | MalgunGothic MalgunGothic-Regular MalgunGothicBold MalgunGothic-Bold MalgunGothic-Semilight
        Batang | - Regular | Batang-Regular
        BatangChe | - Regular
        Gulim | - Regular
        GulimChe | - Regular
        Dotum | - Regular
        DotumChe | - Regular
        Gungsuh | - Regular
        GungsuhChe | - Regular
        HYGothic-Extra | | HYGothic-Medium
        HYMyeongJo-Extra | | HYMyeongJo-Medium
        Hiragino Mincho ProN | | HiraMinProN-W3 HiraMinProN-W6
        Hiragino Mincho Pro | | HiraMinPro-W3 HiraMinPro-W6
        Hiragino Kaku Gothic ProN | | HiraKakuProN-W3 HiraKakuProN-W6
        Hiragino Kaku Gothic Pro | | HiraKakuPro-W3 HiraKakuPro-W6
        Hiragino Kaku Gothic Std | | HiraKakuStd-W8
        Hiragino Maru Gothic ProN | | HiraMaruProN-W4
        Hiragino Maru Gothic Pro | | HiraMaruPro-W4
        Hiragino Sans | | HiraginoSans-W3 HiraginoSans-W6 HiraginoSans-W0 HiraginoSans-W9
        Hiragino Sans GB | | HiraginoSansGB-W3 HiraginoSansGB-W6
        PingFang SC | | PingFangSC-Regular PingFangSC-Medium PingFangSC-Semibold PingFangSC-Light
        PingFang TC | | PingFangTC-Regular PingFangTC-Medium PingFangTC-Semibold
        PingFang HK | | PingFangHK-Regular PingFangHK-Medium
        STSong | | STSong-Light STSongti-SC-Regular STSongti-SC-Bold
        STHeiti | | STHeitiSC-Light STHeitiSC-Medium STHeitiTC-Light STHeitiTC-Medium STXihei
        STKaiti | | STKaiti-SC-Regular STKaitiSC-Regular
        STFangsong | | STFangsong-Regular
        STZhongsong | | STZhongsong-Regular
        STXinwei | | STXinwei-Regular
        STLiti | | STLiti-Regular
        STCaiyun | | STCaiyun-Regular
        STHupo | | STHupo-Regular
        STXingkai | | STXingkai-Regular
        LiSong Pro | | LiSongPro
        LiHei Pro | | LiHeiPro
        Apple LiGothic | | AppleLiGothic-Medium
        Apple LiSung | | AppleLiSung-Light
        Apple SD Gothic Neo | | AppleSDGothicNeo-Regular AppleSDGothicNeo-Bold AppleSDGothicNeo-Medium AppleSDGothicNeo-Light
        AppleGothic | | AppleGothic-Regular
        AppleMyungjo | | AppleMyungjo-Regular
        Nanum Gothic | | NanumGothic NanumGothic-Regular NanumGothicBold NanumGothic-Bold NanumGothicExtraBold
        Nanum Myeongjo | | NanumMyeongjo NanumMyeongjo-Regular NanumMyeongjoBold NanumMyeongjoExtraBold
        Nanum Barun Gothic | | NanumBarunGothic NanumBarunGothicBold
        Nanum Square | | NanumSquare NanumSquareR NanumSquareB
        Source Han Sans | | SourceHanSans-Regular SourceHanSans-Bold
        Source Han Serif | | SourceHanSerif-Regular SourceHanSerif-Bold
        Source Han Sans SC | | SourceHanSansSC-Regular SourceHanSansSC-Bold SourceHanSansSC-Light SourceHanSansSC-Medium
        Source Han Sans TC | | SourceHanSansTC-Regular SourceHanSansTC-Bold
        Source Han Sans JP | | SourceHanSansJP-Regular SourceHanSansJP-Bold
        Source Han Sans KR | | SourceHanSansKR-Regular SourceHanSansKR-Bold
        Source Han Serif SC | | SourceHanSerifSC-Regular SourceHanSerifSC-Bold
        Source Han Serif TC | | SourceHanSerifTC-Regular SourceHanSerifTC-Bold
        Source Han Serif JP | | SourceHanSerifJP-Regular SourceHanSerifJP-Bold
        Source Han Serif KR | | SourceHanSerifKR-Regular SourceHanSerifKR-Bold
        Adobe Song Std L | | AdobeSongStd-Light AdobeSongStd-Light-Acro
        Adobe Ming Std L | | AdobeMingStd-Light AdobeMingStd-Light-Acro
        Adobe Heiti Std R | | AdobeHeitiStd-Regular
        Adobe Fangsong Std R | | AdobeFangsongStd-Regular
        Adobe Kaiti Std R | | AdobeKaitiStd-Regular
        Adobe Fan Heiti Std B | | AdobeFanHeitiStd-Bold
        Adobe Myungjo Std M | | AdobeMyungjoStd-Medium AdobeMyungjoStd-Medium-Acro
        Adobe Gothic Std B | | AdobeGothicStd-Bold
        Kozuka Mincho Pro R | | KozMinPro-Regular KozMinPro-Regular-Acro KozMinStd-Regular
        Kozuka Mincho Pro L | | KozMinPro-Light
        Kozuka Mincho Pro M | | KozMinPro-Medium
        Kozuka Mincho Pro B | | KozMinPro-Bold
        Kozuka Mincho Pro H | | KozMinPro-Heavy
        Kozuka Mincho Pro EL | | KozMinPro-ExtraLight
        Kozuka Mincho Pr6N R | | KozMinPr6N-Regular
        Kozuka Mincho Pr6N L | | KozMinPr6N-Light
        Kozuka Mincho Pr6N M | | KozMinPr6N-Medium
        Kozuka Mincho Pr6N B | | KozMinPr6N-Bold
        Kozuka Mincho Pr6N H | | KozMinPr6N-Heavy
        Kozuka Gothic Pro R | | KozGoPro-Regular KozGoStd-Regular
        Kozuka Gothic Pro L | | KozGoPro-Light
        Kozuka Gothic Pro M | | KozGoPro-Medium KozGoStd-Medium
        Kozuka Gothic Pro B | | KozGoPro-Bold
        Kozuka Gothic Pro H | | KozGoPro-Heavy
        Kozuka Gothic Pro EL | | KozGoPro-ExtraLight
        Kozuka Gothic Pr6N R | | KozGoPr6N-Regular
        Kozuka Gothic Pr6N L | | KozGoPr6N-Light
        Kozuka Gothic Pr6N M | | KozGoPr6N-Medium
        Kozuka Gothic Pr6N B | | KozGoPr6N-Bold
        Kozuka Gothic Pr6N H | | KozGoPr6N-Heavy
        Ryumin | | Ryumin-Light RyuminPro-Light RyuminStd-Light
        Gothic Medium BBB | | GothicBBB-Medium GothicBBBPro-Medium GothicBBBStd-Medium
        Futo Go B101 | | FutoGoB101-Bold FutoGoB101Pro-Bold
        Futo Min A101 | | FutoMinA101-Bold FutoMinA101Pro-Bold
        Midashi Go MB31 | | MidashiGoPro-MB31
        Midashi Min MA31 | | MidashiMinPro-MA31
        Jun 101 | | Jun101-Light Jun101Pro-Light
        Heisei Mincho W3 | | HeiseiMin-W3 HeiseiMin-W3-Acro
        Heisei Kaku Gothic W5 | | HeiseiKakuGo-W5 HeiseiKakuGo-W5-Acro
        Heisei Maru Gothic W4 | | HeiseiMaruGo-W4
        MHei | | MHei-Medium MHei-Medium-Acro
        MSung | | MSung-Light MSung-Light-Acro MSung-Medium
        HYSMyeongJo | | HYSMyeongJo-Medium HYSMyeongJoStd-Medium HYSMyeongJoStd-Medium-Acro
        HYGoThic | | HYGoThic-Medium HYGoThic-Medium-Acro
        STSongStd | | STSongStd-Light STSongStd-Light-Acro
        SimSun-PUA | | SimSunPUA
        HGSGyoshotai | | HGSGyoshotai-Regular
        HGSKyokashotai | | HGSKyokashotai-Regular
        BIZ UDGothic | | BIZUDGothic BIZUDGothic-Regular BIZUDGothic-Bold
        BIZ UDPGothic | | BIZUDPGothic BIZUDPGothic-Regular
        BIZ UDMincho | | BIZUDMincho BIZUDMincho-Regular
        BIZ UDPMincho | | BIZUDPMincho BIZUDPMincho-Regular
        UD Digi Kyokasho N-R | | UDDigiKyokashoN-R UDDigiKyokashoN-B
        DengXian | | DengXian-Regular DengXian-Bold DengXian-Light
        Microsoft MHei | | MicrosoftMHei MicrosoftMHei-Bold
        Microsoft NeoGothic | | MicrosoftNeoGothic
        FZShuTi | | FZShuTi-Regular
        FZYaoTi | | FZYaoTi-Regular
        YouYuan | | YouYuan-Regular
        HanyiSentyTang | | HanyiSentyTang-Regular
    """, comma=False)


def mac_faces():
    ps_table("""
        Chalkboard | Chalkboard | - Bold | bare
        ChalkboardSE | Chalkboard SE | Regular Bold Light
        Chalkduster | Chalkduster | -
        Copperplate | Copperplate | - Bold Light | bare
        Geneva | Geneva | - Regular | bare
        Monaco | Monaco | - Regular | bare
        Menlo | Menlo | $G4 | bare
        Skia | Skia | Regular Bold Light Black Condensed Extended
        MarkerFelt | Marker Felt | Thin Wide
        Noteworthy | Noteworthy | Light Bold
        Herculanum | Herculanum | -
        Baskerville | Baskerville | - Bold Italic BoldItalic SemiBold SemiBoldItalic | bare
        BigCaslon | Big Caslon | Medium
        BodoniSvtyTwoITCTT | Bodoni 72 | Book BookIta Bold | reg=Book
        BodoniSvtyTwoOSITCTT | Bodoni 72 Oldstyle | Book BookIt Bold | reg=Book
        BodoniSvtyTwoSCITCTT | Bodoni 72 Smallcaps | Book | reg=Book
        BodoniOrnamentsITCTT | Bodoni Ornaments | -
        BradleyHandITCTT | Bradley Hand | Bold
        SnellRoundhand | Snell Roundhand | - Bold Black | bare
        Didot | Didot | HTF | bare
        Athelas | Athelas | Regular Italic Bold BoldItalic
        Charter | Charter | Roman Italic Bold BoldItalic Black BlackItalic | bare
        IowanOldStyle | Iowan Old Style | Roman Italic Bold BoldItalic Black BlackItalic Titling
        Seravek | Seravek | - Italic Bold BoldItalic Light LightItalic Medium MediumItalic ExtraLight | bare
        Superclarendon | Superclarendon | Regular Italic Bold BoldItalic Light LightItalic Black BlackItalic
        GillSans | Gill Sans | SemiBold SemiBoldItalic | bare
        Futura | Futura | CondensedMedium CondensedExtraBold | reg=Book bare
        Avenir | Avenir | Roman | reg=Book
        Optima | Optima | ExtraBlack | bare
        GeezaPro | Geeza Pro | - Bold | bare
        DecoTypeNaskh | DecoType Naskh | -
        Farah | Farah | -
        Farisi | Farisi | -
        KufiStandardGK | KufiStandardGK | -
        Nadeem | Nadeem | -
        Thonburi | Thonburi | - Bold Light | bare
        Ayuthaya | Ayuthaya | -
        Sathu | Sathu | -
        Silom | Silom | -
        Krungthep | Krungthep | -
        Raanana | Raanana | - Bold | bare
        Mshtakan | Mshtakan | - Bold Oblique BoldOblique | bare
        Kefa | Kefa | Regular Bold
        Kokonor | Kokonor | -
        PlantagenetCherokee | Plantagenet Cherokee | -
        Trattatello | Trattatello | -
        Phosphate | Phosphate | Inline Solid
        Rockwell | Rockwell | - | bare
        SignPainter | SignPainter | HouseScript
        SavoyeLetPlain | Savoye LET | -
        Zapfino | Zapfino | -
        SFProText | SF Pro Text | Regular Italic Bold BoldItalic Light Medium Semibold Heavy
        SFProDisplay | SF Pro Display | Regular Italic Bold BoldItalic Light Medium Semibold Heavy Black Thin Ultralight
        SFMono | SF Mono | Regular Bold Light Medium Semibold Heavy
        NewYork | New York | - Regular Medium Bold | bare
        HelveticaNeueDeskInterface | Helvetica Neue DeskInterface | Regular Bold
        LucidaGrande | Lucida Grande | - Bold | bare
        AppleChancery | Apple Chancery | -
        AppleColorEmoji | Apple Color Emoji | -
        AppleSymbols | Apple Symbols | -
        AppleBraille | Apple Braille | - Outline6Dot Pinpoint6Dot | bare
        Apple-Chancery | Apple Chancery | -
        STIXGeneral-Regular | STIXGeneral | -
        Osaka | Osaka | - Mono | bare
        Charcoal | Charcoal | - CY | bare
        Chicago | Chicago | -
        NewYorkMac | New York | -

        Techno | Techno | -
        Textile | Textile | -
        Capitals | Capitals | -
        Gadget | Gadget | -
        HoeflerText | Hoefler Text | - | bare
        ArialRoundedMTBold | Arial Rounded MT Bold | -
        Papyrus | Papyrus | -
        AmericanTypewriter | American Typewriter | CondensedLight | bare
        KohinoorDevanagari | Kohinoor Devanagari | Regular Bold Light Medium Semibold
        KohinoorBangla | Kohinoor Bangla | Regular Bold Light Medium Semibold
        KohinoorTelugu | Kohinoor Telugu | Regular Bold Light Medium Semibold
        ITFDevanagari | ITF Devanagari | Book Bold Light Medium Demi | reg=Book
        DevanagariMT | Devanagari MT | - Bold | bare
        GujaratiMT | Gujarati MT | - Bold | bare
        ArialHebrewScholar | Arial Hebrew Scholar | - Bold Light | bare
        Damascus | Damascus | - Bold Light Medium SemiBold | bare
        Baghdad | Baghdad | -
        AlBayan | Al Bayan | Plain Bold
        AlNile | Al Nile | - Bold | bare
        AlTarikh | Al Tarikh | Regular
        Beirut | Beirut | -
        Muna | Muna | - Bold Black | bare
        Sana | Sana | -
        Waseem | Waseem | - Light | bare
        Mishafi | Mishafi | - Gold | bare
        InaiMathi | InaiMathi | - Bold | bare
        Kailasa | Kailasa | - Bold | bare
        Galvji | Galvji | - Bold | bare
        STIXIntegralsD | STIXIntegralsD | - Regular Bold | bare
    """)


def misc_rows():
    # Rows of single faces that do not follow a scheme.
    pairs("""
        Rad | Rad
        AvantGardeITCbyBT-Book | AvantGarde Bk BT
        AvantGardeITCbyBT-Demi | AvantGarde Md BT
        AvantGardeITCbyBT-Medium | AvantGarde Md BT
        AvantGarde Bk BT | AvantGarde Bk BT
        AvantGarde Md BT | AvantGarde Md BT
        AvantGardeBkBT | AvantGarde Bk BT
        AvantGardeMdBT | AvantGarde Md BT
        BookmanITCbyBT-Light | Bookman Lt BT
        BookmanITCbyBT-Demi | Bookman Dm BT
        BenguiatITCbyBT-Book | Benguiat Bk BT
        BenguiatITCbyBT-Bold | Benguiat Bk BT
        FranklinGothicITCbyBT-Book | FrnkGothITC Bk BT
        FranklinGothicITCbyBT-Demi | FrnkGothITC Bk BT
        FranklinGothicITCbyBT-Heavy | FrnkGothITC Hv BT
        SouvenirITCbyBT-Light | Souvenir Lt BT
        SouvenirITCbyBT-Demi | Souvenir Lt BT
        GaramondITCbyBT-Book | Garamond Bk BT
        GaramondITCbyBT-Bold | Garamond Bk BT
        GaramondITCbyBT-Light | Garamond Lt BT
        KorinnaITCbyBT-Regular | Korinna BT
        LubalinGraphITCbyBT-Book | LubalinGraph Bk BT
        LubalinGraphITCbyBT-Demi | LubalinGraph Bk BT
        CheltenhamITCbyBT-Book | Cheltenham Bk BT
        CheltenhamITCbyBT-Bold | Cheltenham Bk BT
        KabelITCbyBT-Book | Kabel Bk BT
        KabelITCbyBT-Demi | Kabel Dm BT
        EraITCbyBT-Book | Eras Bk BT
        ErasITCbyBT-Book | Eras Bk BT
        ErasITCbyBT-Bold | Eras Bd BT
        ErasITCbyBT-Demi | Eras Demi BT
        ErasITCbyBT-Light | Eras Lt BT
        ErasITCbyBT-Medium | Eras Md BT
        ErasITCbyBT-Ultra | Eras Ult BT
        ZapfChanceryITCbyBT-Medium | ZapfChan Md BT
        ZapfChanceryITCbyBT-Bold | ZapfChan Bd BT
        ZapfChanceryITCbyBT-Demi | ZapfChan Dm BT
        ZapfChanceryITCbyBT-Light | ZapfChan Lt BT
        ZapfDingbatsBT | ZapfDingbats BT
        ZapfDingbats BT | ZapfDingbats BT
        OfficinaSansITCbyBT-Book | OfficinaSansITC Bk BT
        OfficinaSerifITCbyBT-Book | OfficinaSerifITC Bk BT
        Swis721 BT | Swis721 BT
        OCRAbyBT-Regular | OCR-A BT
        OCR-A | OCR-A
        OCR-B | OCR-B
        OCRAStd | OCR A Std
        OCRBStd | OCR B Std
        OCR-A-Std | OCR A Std
        OCR-B-10BT | OCR-B 10 BT
        OCRB10PitchBT-Regular | OCR-B 10 BT
        OCRAExtended | OCR A Extended
        Arial-Rounded | Arial Rounded MT Bold
        CenturyGothic,Bold | Century Gothic
        Code39 | Code 39
        Free3of9 | Free 3 of 9
        Free3of9Extended | Free 3 of 9 Extended
        IDAutomationHC39M | IDAutomationHC39M
        Code128 | Code 128
        EAN-13 | EAN-13
        UPC-A | UPC-A
        MICR-E13B | MICR E-13B
        E13B | E-13B
        GnuMICR | GnuMICR
        ArialMT-Light | Arial
        MS-Mincho,Bold | MS Mincho
        MS-Gothic,Bold | MS Gothic
        MS-PGothic,Bold | MS PGothic
        MS-PMincho,Bold | MS PMincho
        SimSun,Bold | SimSun
        SimHei,Bold | SimHei
        Batang,Bold | Batang
        Gulim,Bold | Gulim
        Dotum,Bold | Dotum
        MingLiU,Bold | MingLiU
        PMingLiU,Bold | PMingLiU
    """)


def rescue_rows():
    # A short key late in the order captures every name that contains it.
    # These rows sort after such a key and hold a longer piece of a common
    # face's name, so that face keeps its own family: "MT-Extra" would turn
    # GloucesterMT-ExtraCondensed into MT Extra, "Symbol" would turn
    # SegoeUISymbol into Symbol.
    pairs("""
        MT Extra Condensed | Gloucester MT Extra Condensed
        MT-ExtraCondensed | Gloucester MT Extra Condensed
        MTExtraCondensed | Gloucester MT Extra Condensed
        MT-ExtraCondensedBold | Gill Sans MT Ext Condensed Bold
        UI Symbol | Segoe UI Symbol
        UISymbol | Segoe UI Symbol
        UI-Symbol | Segoe UI Symbol
    """)


def build():
    standard_postscript()
    office_faces()
    type_libraries()
    modern_families()
    bitstream()
    free_families()
    tex_fonts()
    east_asian()
    mac_faces()
    misc_rows()
    rescue_rows()
