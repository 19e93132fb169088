{"name": "MyShader/PostEffects/MistPanel"}
