{"name": "MyShader/PostEffects/MistScr"}
