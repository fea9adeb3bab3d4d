/*
 * Maps each advert status to its lowercase name, with "empty" also returned for a value outside
 * the enumerators.
 */
#include "sdk/ads/HostView.h"

namespace sdk::ads {

std::string_view ToString(AdvertStatus status) {
    switch (status) {
        case AdvertStatus::Empty:
            return "empty";
        case AdvertStatus::Loading:
            return "loading";
        case AdvertStatus::Loaded:
            return "loaded";
        case AdvertStatus::Showing:
            return "showing";
        case AdvertStatus::Used:
            return "used";
    }
    return "empty";
}

}  // namespace sdk::ads
