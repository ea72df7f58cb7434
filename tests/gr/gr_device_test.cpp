// Device creation, re-creation, full-screen switches, lost devices, failures and the streams.
#include "tests/gr/gr_fixture.h"

namespace grtest {
namespace {

using namespace plat::gr;

TEST_F(GrTest, InitCreatesTheDeviceWithTheFramesParameters) {
  ASSERT_EQ(init(), 0);
  EXPECT_TRUE(grIsInit());
  // Exactly one creation attempt: the first choice of parameters is accepted, so none of the
  // fallbacks run.
  ASSERT_EQ(rec->createParams.size(), 1u);
  const PresentParams& p = rec->createParams[0];
  EXPECT_EQ(p.backBufferWidth, 1024u);
  EXPECT_EQ(p.backBufferHeight, 768u);
  EXPECT_EQ(p.backBufferFormat, kFmtX8R8G8B8);
  EXPECT_TRUE(p.windowed);
  EXPECT_EQ(p.fullScreenRefreshRate, 0u);
  EXPECT_EQ(p.autoDepthStencilFormat, kFmtD16);
  EXPECT_EQ(rec->createBehaviours[0], kCreateHardwareVP | kCreateFpuPreserve);
  EXPECT_EQ(host->fullScreenFlag, 0);
  EXPECT_EQ(rec->count("SetViewport 0 0 1024 768"), 1);
  EXPECT_EQ(rec->count("CreateVertexBuffer 65536"), 1);  // 2048 x 32
  EXPECT_EQ(rec->count("CreateVertexBuffer 81920"), 1);  // 2048 x 40
  // Six bytes are three 16-bit indices, so the buffer holds 1024 triangles. Together with the 2048
  // vertices above, this sets the limits that PolygonLimitsAndIndexedForm probes.
  EXPECT_EQ(rec->count("CreateIndexBuffer 6144"), 1);    // 1024 x 6
  // Texture formats on a 32-bit desktop: colour X8R8G8B8, alpha and mask A8R8G8B8.
  EXPECT_EQ(grColorFormat.format, kFmtX8R8G8B8);
  EXPECT_EQ(grAlphaFormat.format, kFmtA8R8G8B8);
  EXPECT_EQ(grMaskFormat.format, kFmtA8R8G8B8);
  // Alpha sits in the top byte of A8R8G8B8. The colour format leaves that byte unused and so
  // reports no alpha bits.
  EXPECT_EQ(grAlphaFormat.shiftA, 24);
  EXPECT_EQ(grColorFormat.bitsA, 0);
}

TEST_F(GrTest, SixteenBitFormatsPickTheLastSupportedColourFormat) {
  // Only these three formats pass the device's check. A1R5G5B5 and R5G6B5 could both hold colour,
  // and the later one, R5G6B5, wins; the mask takes the one with a single alpha bit.
  config.textureFormats = {kFmtA4R4G4B4, kFmtA1R5G5B5, kFmtR5G6B5};
  ASSERT_EQ(init(1, 16), 0);
  EXPECT_EQ(rec->createParams[0].backBufferFormat, kFmtR5G6B5);
  EXPECT_EQ(grColorFormat.format, kFmtR5G6B5);
  EXPECT_EQ(grAlphaFormat.format, kFmtA4R4G4B4);
  EXPECT_EQ(grMaskFormat.format, kFmtA1R5G5B5);
  // Textures exist only in the formats the check accepts.
  Texture* t = grCreateTexture(8, 8, grAlphaFormat);
  EXPECT_NE(t, nullptr);
  grFreeDeviceTexture(t);
  // A format description is not enough to get a texture: A8R8G8B8 is missing from the accepted
  // list, so the creation returns null.
  const grPixelFormat wide{kFmtA8R8G8B8, 8, 8, 8, 8, 16, 8, 0, 24, 4};
  EXPECT_EQ(grCreateTexture(8, 8, wide), nullptr);
  // The debug font needs a 32-bit texture: here the text is left out.
  grBeginFrame();
  grDrawDebugText(0, 0, "A", 0xFFFFFFFF);
  grFlip();
  EXPECT_EQ(rec->count("DrawIndexedPrimitive"), 0);
  EXPECT_EQ(rec->count("Present"), 1);
}

TEST_F(GrTest, InitAfterAFrameWithTheSameValuesDoesNothing) {
  ASSERT_EQ(init(), 0);
  ASSERT_EQ(init(), 0);  // no frame yet: created again
  EXPECT_EQ(rec->devicesCreated, 2);
  grBeginFrame();
  grFlip();
  // Clearing empties the call lines but not the device counters, which is why devicesCreated is
  // still compared with 2 afterwards.
  rec->clear();
  EXPECT_EQ(init(), 0);
  EXPECT_EQ(rec->devicesCreated, 2);
  EXPECT_TRUE(rec->calls.empty());
  // The one release belongs to the second init, which replaced the first device; the third init
  // left the current device alone.
  EXPECT_EQ(rec->devicesReleased, 1);
}

TEST_F(GrTest, FullScreenSwitchAndBack) {
  config.desktop = {1920, 1080, 144, kFmtX8R8G8B8};
  int reloads = 0;
  // The hook lambda captures nothing, so it reaches the local count through this static pointer,
  // which is set anew on each run.
  static int* counter;
  counter = &reloads;
  grSetResourceHooks({[] { ++*counter; }, nullptr, nullptr});
  ASSERT_EQ(init(0), 0);
  grBeginFrame();
  grFlip();
  ASSERT_EQ(init(1), 0);
  EXPECT_EQ(host->fullScreenFlag, 1);
  EXPECT_FALSE(rec->createParams.back().windowed);
  // The full-screen device asks for 85 Hz although the desktop runs at 144.
  EXPECT_EQ(rec->createParams.back().fullScreenRefreshRate, 85u);
  EXPECT_EQ(rec->createParams.back().backBufferFormat, kFmtX8R8G8B8);
  grBeginFrame();
  grFlip();
  ASSERT_EQ(init(0), 0);
  EXPECT_EQ(host->fullScreenFlag, 0);
  EXPECT_TRUE(rec->createParams.back().windowed);
  // One entry per init. The third number of each size entry is the full-screen flag as well, so
  // styles and sizes must agree.
  EXPECT_EQ((host->styles), (std::vector<int>{0, 1, 0}));
  ASSERT_EQ(host->sizes.size(), 3u);
  EXPECT_EQ((host->sizes.back()), (std::vector<int>{1024, 768, 0}));
  EXPECT_EQ((host->sizes[1]), (std::vector<int>{1024, 768, 1}));
  // The reload hook runs for the first device too, so three creations give three reloads. Only two
  // devices are released, as the last is still in use.
  EXPECT_EQ(reloads, 3);
  EXPECT_EQ(rec->devicesCreated, 3);
  EXPECT_EQ(rec->devicesReleased, 2);
}

TEST_F(GrTest, EmptyFrameClearsBeginsAndPresents) {
  ASSERT_EQ(init(), 0);
  rec->clear();
  grBeginFrame();
  grFlip();
  EXPECT_EQ(rec->count("BeginScene"), 1);
  // The last number is 0xFF000000, opaque black, and the rectangle is the whole 1024 by 768 frame.
  EXPECT_EQ(rec->count("Clear 1 0 0 1024 768 3 4278190080"), 1);
  EXPECT_EQ(rec->count("EndScene"), 1);
  EXPECT_EQ(rec->count("Present"), 1);
  EXPECT_EQ(grStats.drawPrimitive, 0u);
}

// A quiet recorder keeps no call lines, yet counts what lives on the device.
TEST_F(GrTest, QuietRecorderKeepsNoLinesButItsCounts) {
  rec->quiet = true;
  ASSERT_EQ(init(), 0);
  Texture* t = grCreateTexture(8, 8, grAlphaFormat);
  ASSERT_NE(t, nullptr);
  grBeginFrame();
  grDrawDebugText(0, 0, "A", 0xFFFFFFFF);
  grFlip();
  EXPECT_TRUE(rec->calls.empty());
  EXPECT_EQ(rec->devicesCreated, 1);
  EXPECT_GE(rec->texturesAlive, 1);
  // Two vertex buffers and one index buffer come from init alone. The checks are lower bounds
  // because the library may keep further objects of its own on the device.
  EXPECT_GE(rec->buffersAlive, 3);
  const int alive = rec->texturesAlive;
  grFreeDeviceTexture(t);
  EXPECT_EQ(rec->texturesAlive, alive - 1);
  // Lines are recorded again from here on, so the single Present below is that of the second
  // frame; the first left none.
  rec->quiet = false;
  grBeginFrame();
  grFlip();
  EXPECT_EQ(rec->count("Present"), 1);
}

TEST_F(GrTest, DraggedWindowIsResizedAtTheNextFlip) {
  ASSERT_EQ(init(), 0);
  // Init has already recorded a size, so the list is emptied to leave only what the flip does.
  host->sizes.clear();
  // The client area no longer matches the 1024 wide back buffer, and the flip answers by putting
  // the window back to the frame's size instead of resizing the buffer.
  host->clientWidth = 900;
  grBeginFrame();
  grFlip();
  ASSERT_EQ(host->sizes.size(), 1u);
  EXPECT_EQ((host->sizes[0]), (std::vector<int>{1024, 768, 0}));
}

TEST_F(GrTest, LostDeviceSkipsFramesUntilResetSucceeds) {
  ASSERT_EQ(init(), 0);
  // The corners (10, 20) and (110, 220) make a viewport at 10, 20 of size 100 by 200, the form in
  // which it is looked for after the reset.
  grSetClip(nullptr, 10, 20, 110, 220);
  // A lost device cannot be reset until it reports "not reset"; a forced failure skips too.
  struct Case {
    HResult cooperative, reset;
    bool drawn;
  } cases[] = {
      {kErrDeviceLost, kOk, false},
      {kErrDeviceNotReset, kErrDeviceLost, false},
      {kErrDeviceNotReset, kOk, true},
  };
  for (const Case& c : cases) {
    rec->cooperative = c.cooperative;
    rec->resetResult = c.reset;
    // Cleared on every pass, so the counts below are for one frame, and those after the loop are
    // for the last case alone.
    rec->clear();
    host->traces.clear();
    grBeginFrame();
    grFillRect(20, 30, 40, 50, 0xFFFFFFFF);
    grFlip();
    SCOPED_TRACE(c.cooperative);
    // A reset is tried in every case, even while the device still reports itself lost; what
    // differs is whether the frame goes on to draw.
    EXPECT_EQ(rec->count("Reset"), 1);
    EXPECT_EQ(rec->count("BeginScene"), c.drawn ? 1 : 0);
    EXPECT_EQ(rec->count("DrawPrimitive"), c.drawn ? 1 : 0);
    EXPECT_EQ(rec->count("Present"), c.drawn ? 1 : 0);
    EXPECT_EQ(std::count(host->traces.begin(), host->traces.end(), "D3DERR_DEVICELOST\n"),
              c.cooperative == kErrDeviceLost ? 1 : 0);
  }
  // Direct3D 8 refuses to reset a device while resources in its default pool exist, so streams are
  // released before a reset and have to be created again after it.
  EXPECT_EQ(rec->count("CreateVertexBuffer"), 2);  // the streams come back
  EXPECT_EQ(rec->count("SetViewport 10 20 100 200"), 1);  // the clip survives the reset
  ASSERT_TRUE(fake());
  EXPECT_EQ(fake()->viewport().width, 100u);
}

TEST_F(GrTest, DebugTextOfASkippedFrameIsDropped) {
  ASSERT_EQ(init(), 0);
  rec->cooperative = kErrDeviceLost;
  for (int frame = 0; frame < 3; ++frame) {
    // Text is queued before the frame begins, so a skipped frame must empty the queue as well, or
    // three frames of old text would come out at the first one drawn.
    grDrawDebugText(0, 0, "old", 0xFFFFFFFF);  // for a frame that is never drawn
    grBeginFrame();
    grFlip();
  }
  grDrawDebugText(0, 0, "new", 0xFFFFFFFF);
  rec->cooperative = kErrDeviceNotReset;
  rec->clear();
  grBeginFrame();
  grFlip();
  EXPECT_EQ(rec->count("Present"), 1);
  // Each character takes 4 vertices and 2 triangles, so "new" alone gives 12 and 6. Any leftover
  // "old" would add another 12 vertices.
  EXPECT_EQ(rec->matching("DrawIndexedPrimitive"), (std::vector<std::string>{"DrawIndexedPrimitive 4 0 12 0 6"}));
}

TEST_F(GrTest, NoWindowIsFatal) {
  noWindow = true;
  install();
  // A fatal error ends in an ExitCalled exception here instead of leaving the process, so the exit
  // code can be checked. Reaching FAIL means that init returned.
  try {
    init();
    FAIL() << "no exit";
  } catch (const ExitCalled& e) {
    EXPECT_NE(e.code, 0);
  }
  EXPECT_EQ(host->messages, (std::vector<std::string>{"Error: Window not created"}));
}

TEST_F(GrTest, MissingLibraryIsFatal) {
  noLibrary = true;
  install();
  EXPECT_THROW(init(), ExitCalled);
  EXPECT_EQ(host->messages, (std::vector<std::string>{"Error: The program need DirectX 8.0 or higher version"}));
}

TEST_F(GrTest, MissingCapabilityReportsOrReturns) {
  // With modulate as the only texture operation the device lacks something init requires.
  config.caps.textureOpCaps = kTexOpCapsModulate;
  EXPECT_EQ(init(), 3);
  EXPECT_EQ(host->messages,
            (std::vector<std::string>{"Error: Video card compatible with DirectX 8.0 or higher version not found"}));
  EXPECT_EQ(host->errors.size(), 1u);
  // Without the focus the same failure returns 2 instead of 3 and shows no message, so the message
  // count stays at 1.
  host->focus = false;
  EXPECT_EQ(init(), 2);
  EXPECT_FALSE(grIsInit());
  EXPECT_EQ(host->messages.size(), 1u);
  // Without a device, frames and draws do nothing.
  grBeginFrame();
  grFillRect(0, 0, 4, 4, 0xFFFFFFFF);
  grFlip();
  EXPECT_EQ(rec->count("BeginScene"), 0);
}

TEST_F(GrTest, DeviceCreationFallsBackThenGivesUp) {
  // Hardware, mixed and software vertex processing are tried in turn with one set of parameters.
  // The fourth attempt starts the next round, which gives up the fixed refresh rate, and succeeds
  // with a rate of 0.
  config.failCreateDevice = 3;  // the three vertex-processing kinds fail once
  ASSERT_EQ(init(1), 0);
  EXPECT_EQ(rec->createParams.back().fullScreenRefreshRate, 0u);
  EXPECT_EQ(rec->createBehaviours[1], kCreateMixedVP | kCreateFpuPreserve);
  EXPECT_EQ(rec->createBehaviours[2], kCreateSoftwareVP | kCreateFpuPreserve);
  config.failCreateDevice = 15;
  grBeginFrame();
  grFlip();
  // Emptied so that the indices below count the attempts of the failing init only. Its 15 attempts
  // are five rounds of three: entry 6 opens the third round, 9 the fourth and 12 the last, each
  // with another back buffer format.
  rec->createParams.clear();
  EXPECT_THROW(init(0), ExitCalled);
  ASSERT_EQ(rec->createParams.size(), 15u);
  EXPECT_EQ(rec->createParams[6].backBufferFormat, kFmtR8G8B8);
  EXPECT_EQ(rec->createParams[9].backBufferFormat, kFmtR5G6B5);
  EXPECT_EQ(rec->createParams[12].backBufferFormat, kFmtX1R5G5B5);
  EXPECT_EQ(host->messages.back(), "Error: The program needs video hardware supported DirectX 8.0 or higher version");
}

TEST_F(GrTest, RingBufferWrapsOnlyWhenTheBatchDoesNotFit) {
  ASSERT_EQ(init(), 0);
  grBeginFrame();
  rec->clear();
  // The ring holds 2048 vertices of 32 bytes. The first lock takes 2000, or 64000 bytes; the
  // second takes the remaining 48 from byte 64000 and ends exactly at the end without wrapping.
  // Only the following 4 no longer fit and start over at 0. Flag 8192 discards the old contents,
  // while 4096 promises not to touch vertices already handed to the device.
  ASSERT_TRUE(grLockVertices(&grSpriteStream, 2000, nullptr, nullptr));
  // A strip of n triangles uses n + 2 vertices, so 1998 draws exactly the 2000 locked above. The
  // later pairs, 48 with 46 and 4 with 2, follow the same rule.
  grDrawVertices(&grSpriteStream, 1998, kTriangleStrip);
  ASSERT_TRUE(grLockVertices(&grSpriteStream, 48, nullptr, nullptr));  // exactly the room left
  grDrawVertices(&grSpriteStream, 46, kTriangleStrip);
  ASSERT_TRUE(grLockVertices(&grSpriteStream, 4, nullptr, nullptr));
  grDrawVertices(&grSpriteStream, 2, kTriangleStrip);
  ASSERT_TRUE(grLockVertices(&grSpriteStream, 4, nullptr, nullptr));
  grDrawVertices(&grSpriteStream, 2, kTriangleStrip);
  EXPECT_EQ(rec->matching("VB.Lock"),
            (std::vector<std::string>{"VB.Lock 0 64000 8192", "VB.Lock 64000 1536 4096", "VB.Lock 0 128 8192",
                                      "VB.Lock 128 128 4096"}));
  EXPECT_EQ(rec->matching("DrawPrimitive"),
            (std::vector<std::string>{"DrawPrimitive 5 0 1998", "DrawPrimitive 5 2000 46", "DrawPrimitive 5 0 2",
                                      "DrawPrimitive 5 4 2"}));
  EXPECT_EQ(grStats.drawPrimitive, 4u);
  EXPECT_EQ(grStats.numberVertex, 2056u);
  // The counter gives half the vertices, 2056 / 2 = 1028, not the sum of the strip triangles.
  EXPECT_EQ(grStats.numberPolygon, 1028u);
  grFlip();
  EXPECT_EQ(grStats.numberVertex, 0u);
  // The next frame starts the ring again with a discarding lock.
  grBeginFrame();
  rec->clear();
  grLockVertices(&grSpriteStream, 4, nullptr, nullptr);
  EXPECT_EQ(rec->matching("VB.Lock"), (std::vector<std::string>{"VB.Lock 0 128 8192"}));
}

TEST_F(GrTest, ModeWordsSetTheirStageAndBlendStates) {
  ASSERT_EQ(init(), 0);
  grBeginFrame();
  // The expected values can be read off the mode word byte by byte. In 0x1F070404 the top byte 1F
  // chooses the blend factors, 07 is the colour operation of stage 1, the next 04 that of stage 0,
  // and the last 04 the alpha operation of stage 0.
  struct Case {
    u32 mode, colour0, colour1, alpha0, blending, src, dest;
  } cases[] = {
      {0x1E010202, 2, 1, 2, 1, kBlendSrcAlpha, kBlendInvSrcAlpha},
      {0x1E010404, 4, 1, 4, 1, kBlendSrcAlpha, kBlendInvSrcAlpha},
      {0x1E010303, 3, 1, 3, 1, kBlendSrcAlpha, kBlendInvSrcAlpha},
      {0x1E010301, 3, 1, 1, 0, kBlendSrcAlpha, kBlendInvSrcAlpha},  // opaque line: blending off
      {0x1F010201, 2, 1, 1, 1, kBlendOne, kBlendOne},                // additive, factor ONE
      {0x1F010404, 4, 1, 4, 1, kBlendSrcAlpha, kBlendOne},           // additive by alpha
      {0x20010301, 3, 1, 1, 0, kBlendSrcAlpha, kBlendOne},           // other codes keep the factors
      {0x1E010702, 7, 1, 2, 1, kBlendSrcAlpha, kBlendInvSrcAlpha},   // stage-0 add
      {0x1F070404, 4, 7, 4, 1, kBlendSrcAlpha, kBlendOne},           // stage-1 add
  };
  // The order of the cases matters, as the device state carries over from one to the next. The
  // 0x20 word sets no factors and is expected to show those left by 0x1F010404 just before it.
  for (const Case& c : cases) {
    grSetRenderMode(c.mode, &grSpriteStream);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(fake()->stageState[0][kTssColorOp], c.colour0);
    EXPECT_EQ(fake()->stageState[1][kTssColorOp], c.colour1);
    EXPECT_EQ(fake()->stageState[0][kTssAlphaOp], c.alpha0);
    EXPECT_EQ(fake()->renderState[kRsAlphaTestEnable], c.blending);
    EXPECT_EQ(fake()->renderState[kRsAlphaBlendEnable], c.blending);
    EXPECT_EQ(fake()->renderState[kRsSrcBlend], c.src);
    EXPECT_EQ(fake()->renderState[kRsDestBlend], c.dest);
    EXPECT_EQ(fake()->fvf, kFvfSprite);
    EXPECT_EQ(fake()->stride, 32u);
  }
  // Untextured colour unbinds stage 0; a disabled stage 1 unbinds its texture.
  TestSprite a(2, 2, std::vector<u32>(4, ~0u)), b(2, 2, std::vector<u32>(4, ~0u));
  // Two textures are bound first, one per stage, so that the null checks below prove an unbinding
  // and not just an untouched start.
  grSetRenderMode(grModeCaustic, &grDualStream);
  grLockVertices(&grDualStream, 4, &a.page, &b.page);
  grSetRenderMode(grModeFill, &grDualStream);
  EXPECT_EQ(fake()->texture[0], nullptr);
  EXPECT_EQ(fake()->texture[1], nullptr);
  EXPECT_EQ(fake()->fvf, kFvfDual);
  // Completes the lock taken above, so the batch is not left open when the test ends.
  grDrawVertices(&grDualStream, 2, kTriangleStrip);
}

TEST_F(GrTest, StateCacheSendsOnlyChangesAndIsResetAtBeginScene) {
  ASSERT_EQ(init(), 0);
  grBeginFrame();
  // Nothing was cleared after init, so this count covers init as well as the frame's start. It can
  // equal the second frame's count below only while init itself sends none of these states.
  int defaults = rec->count("SetRenderState") + rec->count("SetTextureStageState");
  EXPECT_EQ(rec->count("SetRenderState 27 0"), 1);
  EXPECT_EQ(rec->count("SetTextureStageState 0 13 3"), 1);
  EXPECT_EQ(rec->count("SetTextureStageState 1 13 1"), 1);
  EXPECT_EQ(fake()->renderState[kRsAlphaRef], 1u);
  EXPECT_EQ(fake()->renderState[kRsAlphaFunc], static_cast<u32>(kCmpGreater));
  EXPECT_EQ(fake()->renderState[kRsCullMode], static_cast<u32>(kCullNone));
  rec->clear();
  // Both values are already in force from the start of the frame, so the cache swallows the calls.
  grSetRenderState(kRsAlphaRef, 1);
  grSetTextureStageState(0, kTssAddressU, kAddressClamp);
  EXPECT_TRUE(rec->calls.empty());
  grSetRenderState(kRsAlphaRef, 2);
  grSetRenderState(kRsAlphaRef, 2);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"SetRenderState 24 2"}));
  grSetRenderMode(grModeTinted, &grSpriteStream);
  int first = rec->count("SetRenderState") + rec->count("SetTextureStageState");
  EXPECT_GT(first, 1);
  rec->clear();
  grSetRenderMode(grModeTinted, &grSpriteStream);
  // The vertex stream is bound again on every call, even for an unchanged mode; the states
  // themselves are not resent.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"SetStreamSource 0 32"}));
  grFlip();
  rec->clear();
  grBeginFrame();
  // A new scene forgets the cache and sends every default again, which also undoes the alpha
  // reference of 2 set above.
  EXPECT_EQ(rec->count("SetRenderState") + rec->count("SetTextureStageState"), defaults);
  EXPECT_EQ(rec->count("SetTexture 0 0"), 1);
  EXPECT_EQ(rec->count("SetTexture 1 0"), 1);
  // The remembered mode is cleared together with the states; a mode kept from the last frame would
  // no longer match the defaults just sent.
  EXPECT_EQ(grCachedRenderMode(), 0u);
}

TEST_F(GrTest, DrawsOutsideASceneAreSkipped) {
  ASSERT_EQ(init(), 0);
  // No frame has begun, so each draw must return before it locks any vertices, not merely before
  // the draw call.
  rec->clear();
  grFillRect(0, 0, 10, 10, 0xFFFFFFFF);
  grDrawLine(0, 0, 10, 10, 0xFFFFFFFF);
  float pos[6] = {0, 0, 10, 0, 0, 10};
  u32 col[3] = {~0u, ~0u, ~0u};
  grDrawPolygon(grModeFill, 3, pos, col, 1, nullptr);
  EXPECT_EQ(rec->count("DrawPrimitive"), 0);
  EXPECT_EQ(rec->count("VB.Lock"), 0);
}

TEST_F(GrTest, PolygonLimitsAndIndexedForm) {
  ASSERT_EQ(init(), 0);
  grBeginFrame();
  // All points coincide, since only the counts matter here. The buffers hold 2049 vertices, one
  // more than the ring can take.
  std::vector<float> pos(2 * 2049, 1.0f);
  std::vector<u32> col(2049, ~0u);
  rec->clear();
  grDrawPolygon(grModeFill, 2049, pos.data(), col.data(), 1, nullptr);
  // The vertex count is fine this time, but 1025 triangles are one more than the index buffer
  // holds. A polygon over either limit is dropped whole, not cut short.
  grDrawPolygon(grModeFill, 4, pos.data(), col.data(), 1025, nullptr);
  EXPECT_EQ(rec->count("DrawPrimitive") + rec->count("DrawIndexedPrimitive"), 0);
  u16 idx[6] = {0, 1, 2, 2, 1, 3};
  // Without an index list the vertices form a strip, and the triangle count comes from them, 4 - 2
  // = 2, whatever count is passed.
  grDrawPolygon(grModeFill, 4, pos.data(), col.data(), 0, nullptr);  // strip of 2
  grDrawPolygon(grModeFill, 4, pos.data(), col.data(), 2, idx);
  EXPECT_EQ(rec->matching("Draw"),
            (std::vector<std::string>{"DrawPrimitive 5 0 2", "DrawIndexedPrimitive 4 0 4 0 2"}));
  // The strip before took vertices 0 to 3 of the ring, so this polygon starts at 4. That offset is
  // passed as the base vertex, and the caller's indices can stay counted from 0.
  EXPECT_EQ(rec->count("SetIndices 4"), 1);
}

}  // namespace
}  // namespace grtest
