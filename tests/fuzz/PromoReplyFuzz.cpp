// The replies of the promotion server: every reply kind read from the same text and repaired as the
// connector does.
#include "src/promo/JsonCustom.h"
#include "src/promo/PromotResponseBodies.h"
#include "tests/fuzz/FuzzTarget.h"

PARK_FUZZ_QUIET

namespace {

template <class Reply> void Read(std::string_view text) {
    bool parsed = false;
    std::shared_ptr<Reply> reply = parkgame::JsonCustom::ToObject<Reply>(text, parsed);
    if (parsed && reply != nullptr) {
        reply->CheckAndFixNullError();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::Text(data, size);
    Read<parkgame::PromotResponseBodyMessage>(text);
    Read<parkgame::PromotResponseBodyPromotFlag>(text);
    Read<parkgame::PromotResponseBodyOnPromotGames>(text);
    Read<parkgame::PromotResponseBodyUnPromotGames>(text);
    Read<parkgame::PromotResponseBodyAdditionPromotGames>(text);
    return 0;
}
