// Error codes by name, as settings and automation give them.
#include "sdk/review/ReviewTypes.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(ReviewTypesTest, EveryErrorReadsBackFromItsName) {
    for (const ReviewError error :
         {ReviewError::None, ReviewError::ServiceUnavailable, ReviewError::NetworkError,
          ReviewError::InvalidRequest, ReviewError::InternalError}) {
        EXPECT_EQ(ParseReviewError(ToString(error)), error);
    }
    EXPECT_EQ(ParseReviewError("none"), std::nullopt);
    EXPECT_EQ(ReviewErrorNames(), "None, ServiceUnavailable, NetworkError, InvalidRequest, InternalError");
}

}  // namespace
}  // namespace sdk
