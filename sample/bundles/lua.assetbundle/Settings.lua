-- Tunable values the client reads at start-up; the client also writes
-- serverIP, serverPort, loadResBundle and isShowGuide into GameSetting.
GameSetting = {
  sceneGroundHeight = 0.1,
  setApplicationRate = true,
  enableCameraClip = true,
  isShowShadow = false,
}

BattleSetting = {
  offsetToHeroHeadBlood = 2,
  CAmFOLLOW_DOUBLE_SPD = 6,
  maxScale = 1.5,
  minScale = 0.5,
  doubleDis = 1.5,
  movement = Vector3.New(0, 0, 0),
  warningPlayerTime = 30,
  playerWarningAddition = 3,
  tankHeroBoostDistance = 5,
}

SeatSetting = {
  Seat1 = Vector3.New(1, 0, 4), Seat2 = Vector3.New(3, 0, 2), Seat3 = Vector3.New(4, 0, 0),
  Seat4 = Vector3.New(3, 0, -2), Seat5 = Vector3.New(1, 0, -4), Seat6 = Vector3.New(-1, 0, -4),
  Seat7 = Vector3.New(-3, 0, -2), Seat8 = Vector3.New(-4, 0, 0), Seat9 = Vector3.New(-3, 0, 2),
  Seat10 = Vector3.New(-1, 0, 4), Seat11 = Vector3.New(-5, 0, 0),
}

TestSetting = {}
