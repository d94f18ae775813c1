/*
 * Turns a message record into the sentence a user reads, in Czech or in English. The id picks the
 * sentence, and the fields Text, Text2, Number and Number2 fill its gaps with a meaning that
 * changes from id to id. Both languages read the same fields for the same id, so whoever raises a
 * message fills it once, without knowing the language. Method numbers and CRC values pass through
 * two shared helpers and look the same in both. Nothing is kept between calls; each result is a
 * new string.
 */
#include "unzip/messages/messages.h"

#include "text/tqStr.h"

namespace tqzip {

namespace {

// Shows m.Number as signed decimal. The cast keeps values up to 2147483647 as they are; a larger
// one would come out negative, so ids that print through here need counts and codes below 2^31.
std::string Number(const TMessage& m) { return IntToText(static_cast<int32_t>(m.Number)); }

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out an id left
// without a sentence. A new id needs a case here and one in EnglishText, both reading the same
// fields, because the record does not say which language will be chosen.
std::string CzechText(const TMessage& m) {
    switch (m.Id) {
        case TMessageId::BadCommand: return "Chybné volání, chybné parametry";
        case TMessageId::DamagedHeader: return "Hlava chybí nebo je poškozena u " + m.Text;
        case TMessageId::BadName: return "Jméno je chybné !";
        case TMessageId::FileNotFound: return "Soubor nebyl nalezen";
        case TMessageId::PathNotFound: return "Cesta není platná/nebyla nalezana";
        case TMessageId::AccessDenied: return "Chyba souboru/cesty/syntaxe";
        case TMessageId::DiskFull: return "Disk je plný";
        case TMessageId::IoError: return "Vstupně/výstupní chyba " + IntToText(static_cast<int32_t>(m.Number));
        case TMessageId::UnknownMethod:
            return "Neznámá svinovací metoda užitá na [" + m.Text + "]: " + m.Text2 + ". Překračuji ...";
        // Number is the CRC stored in the archive and Number2 the one computed from the output.
        // Swapping them where the message is raised would still read well but blame the wrong
        // value. Both come out as eight digits, so they can be compared place by place.
        case TMessageId::CrcMismatch:
            return "Soubor " + m.Text + " má chybné CRC ! Uložený CRC = " + HexText(m.Number) +
                   " Vypočtený CRC = " + HexText(m.Number2);
        case TMessageId::ShrinkNoMemory: return "Není dost paměti k rozmrsknutí ! Překračuji ...";
        case TMessageId::ShrinkBadSubCode: return "Kód špatně navazuje ! Pokračujem...";
        case TMessageId::ShrinkBadCode: return "Kód se jeví chybný !";
        case TMessageId::ShrinkStackFull:
            return "Promiňte, přetekl mi zásobník (" + IntToText(static_cast<int32_t>(m.Number)) + ")!";
        case TMessageId::ReduceNoMemory: return "Není dost paměti k rozvinutí ! Překračuji ...";
        case TMessageId::ImplodeNoMemory: return "Není dost paměti k rozpnutí ! Překračuji ...";
        case TMessageId::ImplodeBadTree: return "Chybný dekódovací strom !";
        case TMessageId::ImplodeBadCode: return "Úplně chybné kódování !";
        case TMessageId::Encrypted: return "Soubor " + m.Text + " je zašifrován. Překračuji ...";
        // Number is the method number from the archive. MethodName has no Czech forms, so its
        // English word stands inside the Czech sentence: method 9 reads "metodou deflate64".
        case TMessageId::UnsupportedMethod:
            return "Soubor " + m.Text + " je svinut metodou " + MethodName(m.Number) + ", kterou neumím. Překračuji ...";
        case TMessageId::DecoderNoMemory: return "Není dost paměti k rozbalení " + m.Text + " ! Překračuji ...";
        // Text2 is the detail in the brackets. It is inserted as it arrives and is not translated
        // here, so it reads the same in both languages.
        case TMessageId::DataDamaged: return "Data souboru " + m.Text + " jsou poškozena (" + m.Text2 + ")";
        // Number is the byte count that was passed. SizesAfterDataCeiling, 0x7FFFFFFF, is the
        // largest limit that still prints as a positive number: 2147483647.
        case TMessageId::SizeCeiling:
            return "Soubor " + m.Text + " přesáhl " + IntToText(static_cast<int32_t>(m.Number)) + " bajtů; zbytek vynechávám";
        case TMessageId::DescriptorMismatch: return "Popis dat za souborem " + m.Text + " nesouhlasí s daty";
        case TMessageId::Undelimited:
            return "Konec souboru " + m.Text + " nelze najít (velikosti jsou až za daty); zbytek archivu nečtu";
        case TMessageId::UnsafeName: return "Jméno " + m.Text + " vede mimo cílovou složku. Překračuji ...";
        case TMessageId::UnusableName: return "Jméno " + m.Text + " nelze použít pro soubor. Překračuji ...";
        // The byte count arrives already written out in Text2, not in Number, so the signed 32-bit
        // conversion of Number does not limit it.
        case TMessageId::ExtraBytes:
            return "Pozor [" + m.Text + "]: " + m.Text2 + " bajtů navíc na začátku archivu nebo uvnitř něj; pokračuji";
        case TMessageId::EmptyArchive: return "Pozor [" + m.Text + "]: archiv je prázdný";
        case TMessageId::NoCentralDirectory:
            return "Archiv " + m.Text + " nemá použitelný ústřední adresář; čtu místní hlavy jednu po druhé";
        case TMessageId::HeaderMismatch:
            return "Místní hlava souboru " + m.Text + " nesouhlasí s ústředním adresářem (" + m.Text2 +
                   "); řídím se adresářem";
        case TMessageId::OverlappedEntry:
            return "Data souboru " + m.Text + " se překrývají s jiným souborem (možná zipová bomba); zbytek archivu nečtu";
        case TMessageId::EntryTooLarge: return "Soubor " + m.Text + " je větší, než umím rozbalit. Překračuji ...";
        case TMessageId::FileKept: return "Soubor " + m.Text + " již existuje, ponechávám jej.";
        case TMessageId::LinkOnPath: return "Cesta k " + m.Text + " vede přes odkaz. Překračuji ...";
        case TMessageId::LinkLeavesDestination:
            return "Odkaz " + m.Text + " -> " + m.Text2 + " vede mimo cílovou složku. Překračuji ...";
        case TMessageId::NotMatched: return "Pozor: vzoru " + m.Text + " neodpovídá žádná položka";
        case TMessageId::ExcludedNotMatched: return "Pozor: vylučovacímu vzoru " + m.Text + " neodpovídá žádná položka";
        // Text is the archive name before an extension is added, since the sentence builds the two
        // further names itself: "data" is reported with "data.zip" and "data.ZIP". A name that
        // already ends in ".zip" would be shown with the extension doubled.
        case TMessageId::ArchiveNotFound:
            return "Archiv " + m.Text + " nebyl nalezen, ani " + m.Text + ".zip či " + m.Text + ".ZIP";
        case TMessageId::DestinationNotCreated:
            return "Cílovou složku " + m.Text + " nelze vytvořit (chyba " + Number(m) + ")";
        case TMessageId::RunEnded: return "Rozbalování ukončila chyba " + Number(m) + ": " + m.Text;
        // The order of the tests matters. An empty Text means there is no file to name, and it is
        // tested first so that no sentence is built around a missing name. With a name, Number 1
        // says the unfinished file was removed; any other value says just where the run stopped.
        case TMessageId::Interrupted:
            if (m.Text.empty()) return "Přerušeno";
            if (m.Number == 1) return "Přerušeno: nedokončený soubor " + m.Text + " byl odstraněn";
            return "Přerušeno uprostřed " + m.Text;
        case TMessageId::TestPassed: return "V komprimovaných datech " + m.Text + " nebyla nalezena žádná chyba.";
        // Number counts the entries with errors and Number2 the entries tested, so 2 and 5 read "2
        // z 5". Number2 is converted in place because the helper above reads m.Number alone.
        case TMessageId::TestFailed:
            return "V " + m.Text + " byly nalezeny chyby: " + Number(m) + " z " + IntToText(static_cast<int32_t>(m.Number2)) +
                   " testovaných položek.";
    }
    // Reached when the id's value has no case; the caller then gets an empty string, not an error.
    return {};
}

std::string EnglishText(const TMessage& m) {
    switch (m.Id) {
        case TMessageId::BadCommand: return "bad call: the command names no archive";
        case TMessageId::DamagedHeader: return "missing or damaged header in " + m.Text;
        // The limit of 255 is written into the sentence, so it has to be changed by hand if the
        // accepted length ever changes.
        case TMessageId::BadName: return "bad name: a name or extra field over 255 bytes, or a name leaving the destination";
        case TMessageId::FileNotFound: return "file not found";
        case TMessageId::PathNotFound: return "path not valid or not found";
        case TMessageId::AccessDenied: return "access denied";
        case TMessageId::DiskFull: return "disk full";
        case TMessageId::IoError: return "input/output error " + Number(m);
        case TMessageId::UnknownMethod:
            return "unknown compression method used in [" + m.Text + "]: " + m.Text2 + ". Skipping ...";
        case TMessageId::CrcMismatch:
            return "file " + m.Text + " has a bad CRC! stored CRC = " + HexText(m.Number) +
                   " computed CRC = " + HexText(m.Number2);
        case TMessageId::ShrinkNoMemory: return "not enough memory to unshrink! Skipping ...";
        case TMessageId::ShrinkBadSubCode: return "an escape code is followed by a wrong code! Going on...";
        case TMessageId::ShrinkBadCode: return "the code looks wrong!";
        case TMessageId::ShrinkStackFull: return "sorry, my stack overflowed (" + Number(m) + ")!";
        case TMessageId::ReduceNoMemory: return "not enough memory to unreduce! Skipping ...";
        case TMessageId::ImplodeNoMemory: return "not enough memory to explode! Skipping ...";
        case TMessageId::ImplodeBadTree: return "bad decoding tree!";
        case TMessageId::ImplodeBadCode: return "completely wrong coding!";
        case TMessageId::Encrypted: return "file " + m.Text + " is encrypted. Skipping ...";
        case TMessageId::UnsupportedMethod:
            return "file " + m.Text + " is compressed by method " + MethodName(m.Number) + ", which is not supported. Skipping ...";
        case TMessageId::DecoderNoMemory: return "not enough memory to unpack " + m.Text + "! Skipping ...";
        case TMessageId::DataDamaged: return "the data of " + m.Text + " are damaged (" + m.Text2 + ")";
        case TMessageId::SizeCeiling:
            return "file " + m.Text + " passed " + Number(m) + " bytes; the rest is left out";
        case TMessageId::DescriptorMismatch: return "the data descriptor after " + m.Text + " disagrees with the data";
        case TMessageId::Undelimited:
            return "the end of " + m.Text + " cannot be found (its sizes follow its data); the rest of the archive is not read";
        case TMessageId::UnsafeName: return m.Text + ": the name leads outside the destination folder; skipped";
        case TMessageId::UnusableName: return m.Text + ": not usable as a file name; skipped";
        // This is the one sentence with a line break inside it, so code that prints or counts
        // messages by line must expect two lines here.
        case TMessageId::ExtraBytes:
            return "warning [" + m.Text + "]:  " + m.Text2 +
                   " extra bytes at beginning or within zipfile\n  (attempting to process anyway)";
        case TMessageId::EmptyArchive: return "warning [" + m.Text + "]:  zipfile is empty";
        case TMessageId::NoCentralDirectory:
            return m.Text + ": no usable central directory; reading the local headers one after another";
        case TMessageId::HeaderMismatch:
            return m.Text + ": the local header disagrees with the central directory (" + m.Text2 +
                   "); the central directory is followed";
        case TMessageId::OverlappedEntry:
            return "invalid zip file with overlapped components (possible zip bomb) at " + m.Text +
                   "; the rest of the archive is not read";
        case TMessageId::EntryTooLarge: return m.Text + ": larger than tqunzip can extract; skipped";
        // The sentence names the command-line options -o and -n, so it must change together with
        // them.
        case TMessageId::FileKept:
            return m.Text + " exists already; kept (-o replaces such files, -n keeps them without a message)";
        case TMessageId::LinkOnPath: return m.Text + ": the path passes through a link; skipped";
        case TMessageId::LinkLeavesDestination:
            return m.Text + " -> " + m.Text2 + ": the link leads outside the destination folder; skipped";
        case TMessageId::NotMatched: return "caution: filename not matched:  " + m.Text;
        case TMessageId::ExcludedNotMatched: return "caution: excluded filename not matched:  " + m.Text;
        case TMessageId::ArchiveNotFound:
            return "cannot find or open " + m.Text + ", " + m.Text + ".zip or " + m.Text + ".ZIP.";
        case TMessageId::DestinationNotCreated:
            return "cannot create the destination folder " + m.Text + " (I/O error " + Number(m) + ")";
        case TMessageId::RunEnded: return "the run was ended by I/O error " + Number(m) + ": " + m.Text;
        case TMessageId::Interrupted:
            if (m.Text.empty()) return "interrupted";
            if (m.Number == 1) return "interrupted: the unfinished file " + m.Text + " is removed";
            return "interrupted in the middle of " + m.Text;
        case TMessageId::TestPassed: return "No errors detected in compressed data of " + m.Text + ".";
        case TMessageId::TestFailed:
            return "Errors detected in " + m.Text + ": " + Number(m) + " of " +
                   IntToText(static_cast<int32_t>(m.Number2)) + " tested entries.";
    }
    return {};
}

// Names a zip compression method number for both languages. A number without a name is shown as
// its digits, so method 97 gives "97" and the message still identifies it.
std::string MethodName(uint32_t Method) {
    switch (Method) {
        case 0: return "stored";
        case 1: return "shrunk";
        // Methods 2 to 5 are one method with four compression factors, and the factor is the
        // method number less one: method 4 gives "reduced 3".
        case 2: case 3: case 4: case 5: return "reduced " + IntToText(static_cast<int32_t>(Method - 1));
        case 6: return "imploded";
        case 8: return "deflate";
        case 9: return "deflate64";
        case 10: return "PKWARE implode";
        case 12: return "bzip2";
        case 14: return "LZMA";
        case 18: return "IBM TERSE";
        case 19: return "IBM LZ77";
        case 93: return "Zstandard";
        case 95: return "XZ";
        case 98: return "PPMd";
        case 99: return "AES";
        default: return IntToText(static_cast<int32_t>(Method));
    }
}

// Writes V as eight upper-case hexadecimal digits and a closing "h", keeping the leading zeros:
// 0x1A2B gives "00001A2Bh".
std::string HexText(uint32_t V) {
    static const char Digits[] = "0123456789ABCDEF";
    // All nine places start as "h"; the loop overwrites places 0 to 7, and the one left at place 8
    // is the suffix.
    std::string text(9, 'h');
    // Fills from the right, since V & 0xF is the lowest digit and each shift brings down the next
    // one. For 0x1A2B, place 7 gets B, place 6 gets 2, place 5 gets A and place 4 gets 1, then
    // zeros follow. The index must be signed: an unsigned one would wrap after 0 and the loop
    // would not end.
    for (int k = 7; k >= 0; --k, V >>= 4) text[static_cast<std::size_t>(k)] = Digits[V & 0xF];
    return text;
}

}  // namespace tqzip
