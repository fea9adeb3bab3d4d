/*
 * Finds files, slots and adverts in nested record lists, and copies a whole set of records. A file
 * id is a position in the outer list, while slots and adverts are searched by their stored number
 * and letter. The advert lookups go through the slot lookup, which checks the file id first, so an
 * address wrong at any level gives null or -1.
 */
#include "game/ads/DUZ_Records.h"

#include "game/ads/DUZ_Text.h"

namespace game {

bool DoesSlotFileIdExist(const AdRecords& records, int jsonFileId) {
    return jsonFileId >= 0 && static_cast<std::size_t>(jsonFileId) < records.size();
}

AdSlotData* GetAdSlotData(AdRecords& records, int jsonFileId, int wantedSlotInt) {
    if (!DoesSlotFileIdExist(records, jsonFileId)) return nullptr;
    // Iterates by reference, because the address returned must be that of the stored slot and not
    // of a loop copy.
    for (AdSlotData& slot : records[static_cast<std::size_t>(jsonFileId)].slotInts) {
        if (slot.slotInt == wantedSlotInt) return &slot;
    }
    return nullptr;
}

int GetSlotIndex(const AdRecords& records, int jsonFileId, int wantedSlotInt) {
    if (!DoesSlotFileIdExist(records, jsonFileId)) return -1;
    const std::vector<AdSlotData>& slots = records[static_cast<std::size_t>(jsonFileId)].slotInts;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Returns the position, not the number: with slots numbered 3 and 7, asking for 7 gives 1.
        if (slots[i].slotInt == wantedSlotInt) return static_cast<int>(i);
    }
    return -1;
}

AdData* GetAdDataByChar(AdRecords& records, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar) {
    AdSlotData* slot = GetAdSlotData(records, jsonFileId, wantedSlotInt);
    if (!slot) return nullptr;
    for (AdData& advert : slot->advert) {
        if (advert.slotChar == wantedSlotChar) return &advert;
    }
    return nullptr;
}

int GetAdIndex(const AdRecords& records, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar) {
    // The lookups share one walk; the list itself is not changed.
    AdSlotData* slot = GetAdSlotData(const_cast<AdRecords&>(records), jsonFileId, wantedSlotInt);
    if (!slot) return -1;
    for (std::size_t i = 0; i < slot->advert.size(); ++i) {
        if (slot->advert[i].slotChar == wantedSlotChar) return static_cast<int>(i);
    }
    return -1;
}

AdRecords DeepCopyAsJsonFileData(const AdRecords& input) {
    // The vectors and strings own their contents, so this assignment already copies every level,
    // and the URL changes below do not reach the input.
    AdRecords copy = input;
    for (AdJsonFileData& file : copy) {
        for (AdSlotData& slot : file.slotInts) {
            for (AdData& advert : slot.advert) {
                advert.imgUrl = ConvertToSecureProtocol(advert.imgUrl);
                advert.adUrl = ConvertToSecureProtocol(advert.adUrl);
            }
        }
    }
    return copy;
}

}  // namespace game
