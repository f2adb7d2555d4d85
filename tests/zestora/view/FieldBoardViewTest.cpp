/*
 * Runs a small field and a banner inside a real engine and checks what their views do over time.
 * The views react to state set elsewhere, such as an animation trigger or an activation, so the
 * tests change that state, advance the engine by frames or seconds, and then look at the view. At
 * least one frame has to run after loading before the views of squares and pieces are looked up.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/view/BannerView.h"
#include "zestora/view/FieldBoardView.h"
#include "zestora/view/ItemView.h"
#include "zestora/view/ParticleBurst.h"
#include "zestora/view/SquareView.h"

namespace {

using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::SquareTypes;
namespace View = Zestora::Scripts::View;

// A 3 × 2 field with a jelly square, a hole and pieces on every other square, plus its view.
struct Board {
    // Owns the scene and so the objects in it; the raw pointers the tests take from the field are
    // valid only while this lives.
    engine::Engine engine;
    FieldBoard* field = nullptr;

    Board() {
        // The builder keeps a pointer to this Board, so a Board must stay where it was
        // constructed.
        engine.RegisterScene("board", [this](engine::Scene& scene) {
            auto& object = scene.CreateObject("Field");
            field = &object.AddComponent<FieldBoard>();
            field->fieldData.maxCols = 3;
            field->fieldData.maxRows = 2;
            // One entry per square, 3 × 2 = 6. The sizes and blocks have to be filled in before
            // CreateSquares reads them.
            field->fieldData.levelSquares.resize(6);
            field->fieldData.levelSquares[1].block = SquareTypes::JellyBlock;
            field->fieldData.levelSquares[5].block = SquareTypes::NONE;
            field->CreateSquares();
            for (auto* square : field->squaresArray)
                if (!square->IsNone()) Item::Create(*square, square->col, ItemsTypes::NONE);
            object.AddComponent<View::FieldBoardView>();
        });
        // Runs the builder above, so the field pointer is set by the time the constructor ends.
        engine.LoadSceneNow("board");
    }

    [[nodiscard]] std::size_t Count(const char* name) {
        std::size_t n = 0;
        // The && binds tighter than the ?:, so an object adds one only if it is both alive and of
        // that name. Only root objects are looked at, not children.
        for (auto* o : engine.activeScene().RootObjects()) n += !o->destroyed() && o->name() == name ? 1 : 0;
        return n;
    }
};

TEST(FieldBoardView, GivesEverySquareBlockAndPieceAViewAndDrawsThem) {
    Board b;
    b.engine.RunFrames(1);
    int squares = 0, items = 0;
    for (auto* s : b.field->squaresArray) {
        ASSERT_NE(s->gameObject().GetComponent<View::SquareView>(), nullptr);
        ++squares;
        for (auto* block : s->subSquares)
            EXPECT_NE(block->gameObject().GetComponent<View::SquareView>(), nullptr);
        // The hole has no piece, which is why six squares give five items below.
        if (s->item) {
            EXPECT_NE(s->item->gameObject().GetComponent<View::ItemView>(), nullptr);
            ++items;
        }
    }
    EXPECT_EQ(squares, 6);
    EXPECT_EQ(items, 5);
    EXPECT_EQ(b.field->gameObject().GetComponent<View::FieldBoardView>()->AttachViews(), 0)
        << "views are added once";
    // Fills the last frame that is measured next. The sum there is 23 and a lower bound, so extra
    // decoration does not break the test.
    b.engine.graphics().Render();
    // Five tiles, one jelly, five pieces of three shapes each, and the frame's two row bars.
    EXPECT_GE(b.engine.graphics().lastFrame().size(), 5u + 1u + 15u + 2u);
}

TEST(FieldBoardView, APieceThatStartsItsDestructionShrinksAndSprays) {
    Board b;
    b.engine.RunFrames(1);
    Item* piece = b.field->GetSquare(0, 0)->item;
    auto* view = piece->gameObject().GetComponent<View::ItemView>();
    piece->anim.SetTrigger("destroy");
    // The view notices the trigger during a frame, not at the moment it is set.
    b.engine.RunFrames(1);
    EXPECT_GE(view->destroyAge(), 0.f);
    EXPECT_EQ(b.Count("ParticleBurst"), 1u);
    b.engine.RunFrames(3);
    EXPECT_EQ(b.Count("ParticleBurst"), 1u) << "one burst per destruction";
    // The extra tenth of a second carries the clock clearly past the end of the burst's life.
    b.engine.RunSeconds(View::ParticleBurst::kLifetime + 0.1);
    EXPECT_EQ(b.Count("ParticleBurst"), 0u) << "the burst removes itself";
}

TEST(FieldBoardView, AHintTriggerPulsesThePieceUntilItTimesOut) {
    Board b;
    b.engine.RunFrames(1);
    Item* piece = b.field->GetSquare(1, 0)->item;
    auto* view = piece->gameObject().GetComponent<View::ItemView>();
    EXPECT_FALSE(view->hinting());
    piece->anim.SetTrigger("tip");
    b.engine.RunFrames(1);
    EXPECT_TRUE(view->hinting());
    b.engine.RunSeconds(View::ItemView::kHintSeconds + 0.2);
    EXPECT_FALSE(view->hinting());
}

TEST(BannerView, HidesItselfAfterItsTime) {
    engine::Engine e;
    // Filled in by the scene builder through a reference, so it is valid only after the scene has
    // loaded.
    engine::GameObject* word = nullptr;
    e.RegisterScene("s", [&word](engine::Scene& scene) {
        word = &scene.CreateObject("Great");
        word->AddComponent<View::BannerView>().showSeconds = 0.5f;
        // Starts hidden, so that the banner's time begins with the activation below and not with
        // the load.
        word->SetActive(false);
    });
    e.LoadSceneNow("s");
    word->SetActive(true);
    e.RunFrames(1);
    EXPECT_LT(word->transform().localScale().x, 1.f) << "it grows in";
    // About 0.3 of the 0.5 seconds have passed: growing is over, but the banner is still up.
    e.RunSeconds(0.3);
    EXPECT_TRUE(word->activeSelf());
    EXPECT_FLOAT_EQ(word->transform().localScale().x, 1.f);
    // Brings the total to about 0.8 seconds, beyond showSeconds.
    e.RunSeconds(0.5);
    EXPECT_FALSE(word->activeSelf());
    // If the elapsed time were kept from the first showing, the banner would hide again within the
    // next frame.
    word->SetActive(true);
    e.RunFrames(1);
    EXPECT_TRUE(word->activeSelf()) << "shown again, it plays again";
}

}  // namespace
