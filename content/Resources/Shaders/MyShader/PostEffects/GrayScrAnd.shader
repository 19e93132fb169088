{"name": "MyShader/PostEffects/GrayScrAnd"}
