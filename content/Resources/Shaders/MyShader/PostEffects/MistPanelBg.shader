{"name": "MyShader/PostEffects/MistPanelBg"}
