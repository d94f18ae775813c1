/*
 * Turns a message's kind and details into the Czech sentence shown to the user, with helpers that
 * name compression methods and print CRCs in hexadecimal. The functions work from their arguments
 * alone and keep no state between calls, so a text can be made at any time after the event it
 * describes.
 */
#include "messages.h"

#include "tqStr.h"

namespace tqzip {

// Id decides which of Text, Text2, Number and Number2 are read; details that a kind does not use
// are ignored without notice.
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
        case TMessageId::CrcMismatch:
            // Number is printed as the stored CRC and Number2 as the computed one, so a reporter
            // must fill them in that order.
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
        case TMessageId::UnsupportedMethod:
            return "Soubor " + m.Text + " je svinut metodou " + MethodName(m.Number) + ", kterou neumím. Překračuji ...";
        case TMessageId::DeflateNoMemory: return "Není dost paměti k rozbalení " + m.Text + " ! Překračuji ...";
        case TMessageId::DeflateDamaged: return "Data souboru " + m.Text + " jsou poškozena (" + m.Text2 + ")";
        case TMessageId::SizeCeiling:
            return "Soubor " + m.Text + " přesáhl " + IntToText(static_cast<int32_t>(m.Number)) + " bajtů; zbytek vynechávám";
        case TMessageId::DescriptorMismatch: return "Popis dat za souborem " + m.Text + " nesouhlasí s daty";
        case TMessageId::Undelimited:
            return "Konec souboru " + m.Text + " nelze najít (velikosti jsou až za daty); zbytek archivu nečtu";
    }
    // Reached only when no case lists the Id; the caller then gets an empty text, not an error.
    return {};
}

std::string MethodName(uint32_t Method) {
    switch (Method) {
        case 0: return "stored";
        case 1: return "shrunk";
        // The four reducing methods share one name, with a level one below the method number: 2
        // gives "reduced 1" and 5 gives "reduced 4".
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

std::string HexText(uint32_t V) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string text(9, 'h');
    // Takes the lowest four bits each time and fills from the right, so 0x1F puts F at index 7, 1
    // at index 6 and zeros before them. Index 8 is never written and keeps its "h".
    for (int k = 7; k >= 0; --k, V >>= 4) text[static_cast<std::size_t>(k)] = Digits[V & 0xF];
    return text;
}

}  // namespace tqzip
